#include "drawings.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

// A slotted, domed steel screw head sunk in the silver panel, lit from the top left.
QImage drawScrewHead() {
    constexpr int size = 200;
    const QPointF c(size / 2.0, size / 2.0);
    QImage img(size, size, QImage::Format_RGB32);
    img.fill(QColor(0xC0, 0xC0, 0xC0));
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);

    // Countersink: a soft shadowed ring around the head.
    QRadialGradient sink(c, 96);
    sink.setColorAt(0.80, QColor(0x70, 0x70, 0x70));
    sink.setColorAt(0.92, QColor(0x9A, 0x9A, 0x9A));
    sink.setColorAt(1.00, QColor(0xC0, 0xC0, 0xC0));
    p.setPen(Qt::NoPen);
    p.setBrush(sink);
    p.drawEllipse(c, 96, 96);

    // Rim: light on the top left, dark on the bottom right.
    QLinearGradient rim(QPointF(20, 20), QPointF(180, 180));
    rim.setColorAt(0, QColor(0xFA, 0xFA, 0xFA));
    rim.setColorAt(1, QColor(0x48, 0x48, 0x50));
    p.setBrush(rim);
    p.drawEllipse(c, 82, 82);

    // Dome.
    QRadialGradient dome(QPointF(76, 70), 120, QPointF(70, 62));
    dome.setColorAt(0.0, QColor(0xFF, 0xFF, 0xFF));
    dome.setColorAt(0.35, QColor(0xC8, 0xCC, 0xD2));
    dome.setColorAt(0.75, QColor(0x8A, 0x8E, 0x96));
    dome.setColorAt(1.0, QColor(0x5A, 0x5E, 0x66));
    p.setBrush(dome);
    p.drawEllipse(c, 76, 76);

    // The slot, turned a little off the diagonal as a driven screw would sit.
    p.translate(c);
    p.rotate(-35);
    const QRectF slot(-70, -11, 140, 22);
    QPainterPath slotPath;
    slotPath.addRoundedRect(slot, 3, 3);
    QPainterPath head;
    head.addEllipse(QPointF(0, 0), 75, 75);
    const QPainterPath cut = slotPath.intersected(head);
    QLinearGradient depth(QPointF(0, -11), QPointF(0, 11));
    depth.setColorAt(0, QColor(0x1E, 0x1F, 0x22));
    depth.setColorAt(0.6, QColor(0x3A, 0x3C, 0x40));
    depth.setColorAt(1, QColor(0x6E, 0x72, 0x78));
    p.setBrush(depth);
    p.drawPath(cut);
    // A bright edge where the light catches the slot's far wall.
    p.setClipPath(head);
    p.setPen(QPen(QColor(0xF0, 0xF2, 0xF5), 3));
    p.drawLine(QPointF(-70, 12.5), QPointF(70, 12.5));
    p.setPen(QPen(QColor(0x10, 0x10, 0x12, 160), 2));
    p.drawLine(QPointF(-70, -12), QPointF(70, -12));
    return img;
}
