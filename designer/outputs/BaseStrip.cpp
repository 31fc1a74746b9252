/*
 * Draws a framed strip near the bottom of an image and colours its inside with a border-bounded
 * flood fill. drawBaseStrip paints the inside white, draws a one-pixel black frame, ends painting,
 * then passes a seed just inside the frame to floodFillToBorder, which spreads pixel by pixel up
 * to the black border.
 */
#include "BaseStrip.h"

#include <QPainter>

#include <vector>

void floodFillToBorder(QImage &image, QPoint seed, QRgb border, QRgb fill) {
    if (!image.rect().contains(seed))
        return;
    if (image.format() != QImage::Format_RGB32 && image.format() != QImage::Format_ARGB32)
        image = image.convertToFormat(QImage::Format_RGB32);
    const int width = image.width();
    const int height = image.height();
    // Only the RGB bits are compared, so a difference in alpha never hides a border pixel.
    const auto isBorder = [&](int x, int y) { return (image.pixel(x, y) & 0xFFFFFF) == (border & 0xFFFFFF); };
    if (isBorder(seed.x(), seed.y()))
        return;

    // The fill colour may equal the border colour, so remember what was reached.
    std::vector<bool> reached(std::size_t(width) * height, false);
    std::vector<QPoint> pending{seed};
    // Pixels are marked when pushed, not when popped, so each enters the stack at most once; at
    // worst the stack holds width * height points.
    reached[std::size_t(seed.y()) * width + seed.x()] = true;
    while (!pending.empty()) {
        const QPoint p = pending.back();
        pending.pop_back();
        image.setPixel(p, fill);
        const QPoint neighbours[] = {
            {p.x() - 1, p.y()}, {p.x() + 1, p.y()}, {p.x(), p.y() - 1}, {p.x(), p.y() + 1}};
        for (const QPoint &n : neighbours) {
            if (n.x() < 0 || n.y() < 0 || n.x() >= width || n.y() >= height)
                continue;
            const std::size_t index = std::size_t(n.y()) * width + n.x();
            if (reached[index] || isBorder(n.x(), n.y()))
                continue;
            reached[index] = true;
            pending.push_back(n);
        }
    }
}

void drawBaseStrip(QImage &image, int blankHeight, const QColor &stripColour) {
    const int W = image.width();
    const int H = blankHeight;
    // Example with W = 300 and blankHeight 100: corners (15, 65) and (284, 94), both inclusive, so
    // the rectangle is 270 by 30 pixels.
    const QRect area(QPoint(15, H - 35), QPoint(W - 16, H - 6));
    {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing, false);
        // The interior is painted with a fixed white brush first, so that the fill below always
        // gives it the strip colour, whatever strip was drawn before.
        painter.fillRect(area, Qt::white);
        painter.setPen(Qt::NoPen);
        painter.setBrush(Qt::black);
        painter.drawRect(QRect(area.left(), area.top(), area.width(), 1));
        painter.drawRect(QRect(area.left(), area.bottom(), area.width(), 1));
        painter.drawRect(QRect(area.left(), area.top(), 1, area.height()));
        painter.drawRect(QRect(area.right(), area.top(), 1, area.height()));
    }
    // The painter has gone out of scope above, so the fill reads finished pixels; the seed (16, H
    // - 34) is the first pixel inside the frame's top-left corner.
    floodFillToBorder(image, QPoint(16, H - 34), qRgb(0, 0, 0), stripColour.rgb());
}
