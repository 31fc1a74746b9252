#include "drawings.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

// A teal plate holding a white blank with a stencil "K" cut through it. Drawn per size, so the
// small sizes get their own proportions instead of a blurred copy of the large one.
QImage drawProgramIcon(int size) {
    QImage img(size, size, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    const double s = size;

    const QRectF plate(s * 0.03, s * 0.03, s * 0.94, s * 0.94);
    QLinearGradient face(plate.topLeft(), plate.bottomRight());
    face.setColorAt(0, QColor(0x1A, 0xA0, 0xA0));
    face.setColorAt(1, QColor(0x00, 0x60, 0x60));
    p.setPen(QPen(QColor(0x00, 0x40, 0x40), qMax(1.0, s / 48)));
    p.setBrush(face);
    p.drawRoundedRect(plate, s * 0.16, s * 0.16);

    const QRectF blank(s * 0.16, s * 0.22, s * 0.68, s * 0.56);
    QPainterPath card;
    card.addRoundedRect(blank, s * 0.06, s * 0.06);

    // The letter as a cut-out: stem, upper arm and leg, with a bridge gap in each part.
    const double stroke = s * 0.11;
    QPainterPath letter;
    const double x0 = blank.left() + blank.width() * 0.28, top = blank.top() + blank.height() * 0.14;
    const double bottom = blank.bottom() - blank.height() * 0.14, mid = (top + bottom) / 2;
    const double bridge = qMax(1.0, s * 0.035);
    letter.addRect(QRectF(x0, top, stroke, mid - bridge / 2 - top));
    letter.addRect(QRectF(x0, mid + bridge / 2, stroke, bottom - mid - bridge / 2));
    auto arm = [&](QPointF from, QPointF to) {
        QPainterPath a;
        const QPointF d = to - from;
        const double len = std::hypot(d.x(), d.y());
        const QPointF nrm(-d.y() / len * stroke / 2, d.x() / len * stroke / 2);
        a.moveTo(from + nrm);
        a.lineTo(to + nrm);
        a.lineTo(to - nrm);
        a.lineTo(from - nrm);
        a.closeSubpath();
        return a;
    };
    const double xs = x0 + stroke + bridge;
    letter.addPath(arm(QPointF(xs, mid - s * 0.02), QPointF(blank.right() - blank.width() * 0.2, top)));
    letter.addPath(
        arm(QPointF(xs + s * 0.04, mid + s * 0.02), QPointF(blank.right() - blank.width() * 0.2, bottom)));
    letter.setFillRule(Qt::WindingFill);

    p.setPen(QPen(QColor(0x20, 0x20, 0x20), qMax(1.0, s / 64)));
    p.setBrush(QColor(0xFA, 0xFA, 0xF2));
    p.drawPath(card.subtracted(letter.simplified()));
    return img;
}
