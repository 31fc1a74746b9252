#pragma once

#include <QFrame>

// The floor's rectangle: a plain box frame in the pen's colour on a face of the brush's.
class TShape : public QFrame {
public:
    explicit TShape(QWidget *parent = nullptr) : QFrame(parent) {
        setFrameStyle(QFrame::Box | QFrame::Plain);
        setAutoFillBackground(true);
    }

    void setBrushColor(const QColor &color) { setColour(QPalette::Window, color); }
    void setPenColor(const QColor &color) { setColour(QPalette::WindowText, color); }
    void setPenWidth(int width) { setLineWidth(qMax(1, width)); }

private:
    void setColour(QPalette::ColorRole role, const QColor &color) {
        QPalette colours = palette();
        colours.setColor(role, color);
        setPalette(colours);
    }
};
