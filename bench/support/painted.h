#pragma once

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QWidget>

// Counts a widget's paints, so that a step ends once the window has shown its result.
class PaintCounter : public QObject {
public:
    using QObject::QObject;
    int paints = 0;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override {
        if (event->type() == QEvent::Paint)
            ++paints;
        return QObject::eventFilter(watched, event);
    }
};

// The window is painted in one go: once the counted widget has been painted, so has the rest.
inline void processUntilPainted(const PaintCounter &counter, int before) {
    while (counter.paints == before)
        QCoreApplication::processEvents(QEventLoop::AllEvents);
}

// Shows the window and waits for its first painting (in the designer, it runs FormPaint).
inline void showAndSettle(QWidget &window, const PaintCounter &counter) {
    window.show();
    processUntilPainted(counter, 0);
}
