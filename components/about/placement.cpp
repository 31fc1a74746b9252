/*
 * Computes where the about box goes. The placer moves the box at once by an assumed outer frame.
 * It then watches the box's move and show events until its frame geometry first differs from its
 * client geometry, and places it once more if that real frame size is not the guess.
 */
#include "placement.h"

#include <QEvent>
#include <QWidget>

#include <algorithm>

namespace about {

QPoint boxPosition(const QRect &ownerFrame, const QSize &boxFrame, const QRect &desktop) {
    // Example: an owner frame at (100,100) sized 800x600 and a 440x300 box give x = 100+180 = 280
    // and y = 100+150 = 250, before clamping.
    int x = ownerFrame.x() + (ownerFrame.width() - boxFrame.width()) / 2;
    int y = ownerFrame.y() + (ownerFrame.height() - boxFrame.height()) / 2;
    x = std::min(x, desktop.x() + desktop.width() - boxFrame.width());
    y = std::min(y, desktop.y() + desktop.height() - boxFrame.height());
    // Clamping to zero comes last, so a box bigger than the desktop lands at (0,0) and keeps its
    // top-left corner visible.
    return {std::max(x, 0), std::max(y, 0)};
}

BoxPlacer::BoxPlacer(QWidget *box, const QRect &over, const QMargins &assumedFrame, const QRect &desktop)
    : QObject(box), m_box(box), m_over(over), m_desktop(desktop),
      m_assumed(box->size().grownBy(assumedFrame)) {
    box->move(boxPosition(m_over, m_assumed, m_desktop));
    box->installEventFilter(this);
}

bool BoxPlacer::eventFilter(QObject *watched, QEvent *event) {
    const QEvent::Type type = event->type();
    if (watched == m_box && !m_corrected && (type == QEvent::Move || type == QEvent::Show)) {
        const QRect frame = m_box->frameGeometry();
        // Without a frame yet there is nothing to learn; the first real frame settles it.
        if (frame != m_box->geometry()) {
            // The correction runs only once, so later moves of the box are left alone.
            m_corrected = true;
            if (frame.size() != m_assumed)
                m_box->move(boxPosition(m_over, frame.size(), m_desktop));
        }
    }
    return QObject::eventFilter(watched, event);
}

} // namespace about
