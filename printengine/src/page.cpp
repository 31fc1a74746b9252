#include "page.h"

#include <QPainter>
#include <QPen>

namespace vpe {

void paintPage(QPainter &painter, const Page &page, qreal devicePerPoint) {
    painter.save();
    painter.scale(devicePerPoint, devicePerPoint);
    // Pattern pictures are flat colours with hard edges: JPEG would smear them in a PDF.
    painter.setRenderHint(QPainter::LosslessImageRendering);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    for (const PlacedPicture &picture : page.pictures) {
        painter.drawImage(picture.rect, picture.image);
        if (picture.framed) {
            QPen pen(Qt::black, frameWidthPoints);
            pen.setJoinStyle(Qt::MiterJoin);
            painter.setPen(pen);
            painter.setBrush(Qt::NoBrush);
            const qreal half = frameWidthPoints / 2;
            painter.drawRect(picture.rect.adjusted(-half, -half, half, half));
        }
    }
    painter.restore();
}

} // namespace vpe
