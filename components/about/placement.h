#pragma once

#include <QObject>
#include <QPoint>
#include <QRect>
#include <QSize>

class QWidget;

namespace about {

// Where the box's outer frame goes: centred over the owner's outer frame, then moved up and
// to the left as far as needed to stay within the desktop, but never to a negative coordinate.
QPoint boxPosition(const QRect &ownerFrame, const QSize &boxFrame, const QRect &desktop);

// Places a window by that rule. Until the window is shown its frame is only a guess (the
// owner's frame margins); when the window manager's real frame turns out different, the
// window is placed once more by the real one.
class BoxPlacer : public QObject {
    Q_OBJECT
public:
    BoxPlacer(QWidget *box, const QRect &over, const QMargins &assumedFrame, const QRect &desktop);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *m_box;
    QRect m_over;
    QRect m_desktop;
    QSize m_assumed;
    bool m_corrected = false;
};

} // namespace about
