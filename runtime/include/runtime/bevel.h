#pragma once

#include <QColor>
#include <QPainter>
#include <QRect>

namespace runtime {

// The class library's 3-D frame colours (clBtnHighlight, clBtnShadow).
inline QColor btnHighlight() {
    return QColor(0xFF, 0xFF, 0xFF);
}
inline QColor btnShadow() {
    return QColor(0xA0, 0xA0, 0xA0);
}

// Draws a raised (light top-left) or lowered (light bottom-right) bevel of the given width
// inside r, pixel-exact, and returns the rectangle left inside it.
QRect drawBevel(QPainter &p, QRect r, bool raised, int width);

// An etched line frame: a shadow rectangle with a highlight rectangle one pixel down and right.
void drawEtchedFrame(QPainter &p, const QRect &r);

} // namespace runtime
