/*
 * Paints the icon plate. A grey square offset by the shadow goes first, then the framed face in
 * the button colour over it, then the icon's 32-pixel picture stretched to 64 pixels inside the
 * one-pixel frame.
 */
#include "iconplate.h"

#include <QPainter>

namespace about {

namespace {
// The icon is drawn from its 32-pixel picture, doubled.
constexpr int sourceSize = 32;
} // namespace

IconPlate::IconPlate(const QIcon &icon, QWidget *parent) : QWidget(parent), m_icon(icon) {
    setFixedSize(sizeHint());
}

QSize IconPlate::sizeHint() const {
    // With 64 pixels of icon, 2 of frame and 3 of shadow, the plate is 69 by 69; the constructor
    // fixes that size.
    return {iconSize + 2 + shadow, iconSize + 2 + shadow};
}

void IconPlate::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    const QRect frame(0, 0, iconSize + 2, iconSize + 2);
    painter.fillRect(frame.translated(shadow, shadow), Qt::gray);
    painter.fillRect(frame, palette().color(QPalette::Button));
    painter.setPen(Qt::black);
    painter.drawRect(frame.adjusted(0, 0, -1, -1));
    const QPixmap picture = m_icon.pixmap(sourceSize, sourceSize);
    // An icon with no picture at that size leaves only the frame and face.
    if (!picture.isNull())
        painter.drawPixmap(QRect(1, 1, iconSize, iconSize), picture);
}

} // namespace about
