/*
 * Tracks where tool-tip windows have been by filtering every event of the application. Each hide,
 * move or resize of a visible tool tip adds the screen area it left to m_trail, and any other
 * window's showing clears it. notLeftByHints takes repaint requests off the trail.
 */
#include "display/HintTrail.h"

#include <QApplication>
#include <QMoveEvent>
#include <QResizeEvent>
#include <QWidget>

HintTrail::HintTrail(QObject *parent) : QObject(parent) {
    qApp->installEventFilter(this);
}

QRegion HintTrail::notLeftByHints(const QRegion &asked) {
    // own is computed before the trail shrinks, so the asked area is compared with the trail as it
    // stood.
    const QRegion own = asked - m_trail;
    m_trail -= asked;
    return own;
}

bool HintTrail::eventFilter(QObject *watched, QEvent *event) {
    const QEvent::Type type = event->type();
    if (type != QEvent::Show && type != QEvent::Hide && type != QEvent::Move && type != QEvent::Resize)
        return false;
    const auto *window = qobject_cast<const QWidget *>(watched);
    if (!window || !window->isWindow())
        return false;
    if (window->windowType() != Qt::ToolTip) {
        // Any other window (a dialog, a menu) may cover what a hint left: from now on the
        // platform's requests to repaint are that window's.
        if (type == QEvent::Show)
            m_trail = QRegion();
        return false;
    }
    if (!window->isVisible() && type != QEvent::Hide)
        return false;
    switch (type) {
    case QEvent::Hide:
        m_trail += window->geometry();
        break;
    case QEvent::Move: {
        const auto *move = static_cast<const QMoveEvent *>(event);
        // Moving back by the step gives the old place: geometry (120,50, 40x20) after a move from
        // (100,50) adds (100,50, 40x20).
        m_trail += window->geometry().translated(move->oldPos() - move->pos());
        break;
    }
    case QEvent::Resize:
        m_trail += QRect(window->geometry().topLeft(), static_cast<const QResizeEvent *>(event)->oldSize());
        break;
    default:
        break;
    }
    return false;
}
