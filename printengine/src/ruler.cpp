/*
 * Draws a ruler strip along one edge: a plain background, a white stretch where the page lies,
 * then ticks counted from the page's edge in centimetres or inches, with labels at whole units.
 * setScale and setUnit only store their values and repaint; the owning window sends a new origin
 * and scale whenever the page moves.
 */
#include "ruler.h"

#include <QPainter>

#include <cmath>

namespace vpe {
namespace {

constexpr int thickness = 22;

} // namespace

// Only the thickness is fixed, and the length follows the layout.
Ruler::Ruler(Qt::Orientation orientation, QWidget *parent) : QWidget(parent), orientation_(orientation) {
    if (orientation_ == Qt::Horizontal)
        setFixedHeight(thickness);
    else
        setFixedWidth(thickness);
}

void Ruler::setScale(qreal origin, qreal pageLength, qreal pixelsPerInch) {
    origin_ = origin;
    pageLength_ = pageLength;
    pixelsPerInch_ = pixelsPerInch;
    update();
}

void Ruler::setUnit(RulerUnit unit) {
    unit_ = unit;
    update();
}

QSize Ruler::sizeHint() const {
    return {thickness, thickness};
}

void Ruler::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    const bool horizontal = orientation_ == Qt::Horizontal;
    const qreal length = horizontal ? width() : height();
    painter.fillRect(rect(), palette().window());

    // The page's stretch is white, as on paper.
    const qreal from = std::max<qreal>(origin_, 0);
    // The white stretch is clipped to the ruler, since the page may start before it or end past
    // it.
    const qreal to = std::min(origin_ + pageLength_, length);
    if (to > from)
        painter.fillRect(horizontal ? QRectF(from, 0, to - from, thickness)
                                    : QRectF(0, from, thickness, to - from),
                         Qt::white);

    const qreal unitPixels = unit_ == RulerUnit::Inch ? pixelsPerInch_ : pixelsPerInch_ / 2.54;
    if (unitPixels <= 0)
        return;
    // As many subdivisions as stay readable: eighths of an inch or millimetres at best.
    int steps = unit_ == RulerUnit::Inch ? 8 : 10;
    // At 96 dpi a centimetre is 37.8 pixels, so tenths would be 3.78 apart, under 4, and the steps
    // halve to 5, 7.56 apart. An inch of 96 pixels keeps its eighths, 12 apart.
    while (steps > 1 && unitPixels / steps < 4)
        steps /= 2;

    painter.setPen(palette().windowText().color());
    QFont font = painter.font();
    font.setPixelSize(9);
    painter.setFont(font);
    const qreal stepPixels = unitPixels / steps;
    // Tick indices count from the page edge and are negative before it, limited to the visible
    // length. For example, an origin of 32 with 7.56-pixel steps gives first = ceil(-4.23) = -4.
    const int first = static_cast<int>(std::ceil(-origin_ / stepPixels));
    const int last = static_cast<int>(std::floor((length - origin_) / stepPixels));
    for (int i = first; i <= last; ++i) {
        // The position is rounded and then moved half a pixel so that a one-pixel line falls on a
        // single pixel column.
        const qreal at = std::round(origin_ + i * stepPixels) + 0.5;
        const bool whole = i % steps == 0;
        // Half ticks appear only when steps is even, so with 5 steps there are none.
        const bool half = !whole && steps % 2 == 0 && i % (steps / 2) == 0;
        const qreal tick = whole ? thickness : half ? thickness * 0.5 : thickness * 0.25;
        if (horizontal)
            painter.drawLine(QPointF(at, thickness - tick), QPointF(at, thickness));
        else
            painter.drawLine(QPointF(thickness - tick, at), QPointF(thickness, at));
        // The page edge, 0, is left unlabelled. Labels count whole units, so with 5 steps tick 10
        // reads 2 and tick -5 reads -1.
        if (whole && i != 0) {
            const QString label = QString::number(i / steps);
            if (horizontal)
                painter.drawText(QPointF(at + 2, 10), label);
            else
                painter.drawText(QPointF(2, at + 10), label);
        }
    }
}

} // namespace vpe
