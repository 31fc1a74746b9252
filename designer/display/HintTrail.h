#pragma once

#include <QObject>
#include <QRegion>

// The screen area that the program's own hints (tool tips) have uncovered and that the platform
// has not asked to repaint since. A hint that moves or closes over a window makes the platform ask
// that window to repaint where the hint was; that is no re-showing of the window's surface, and
// the window tells the two apart with this trail.
class HintTrail : public QObject {
    Q_OBJECT
public:
    // Watches every window of the application from now on.
    explicit HintTrail(QObject *parent);

    // The part of an area the platform asks to repaint (screen coordinates) that no hint left.
    // What the hints left is repainted once: the asked area leaves the trail.
    QRegion notLeftByHints(const QRegion &asked);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QRegion m_trail;
};
