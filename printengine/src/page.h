#pragma once

#include <QImage>
#include <QPageLayout>
#include <QRectF>

#include <vector>

class QPainter;

namespace vpe {

// A picture on the page; its rectangle is in points from the page's top-left corner.
struct PlacedPicture {
    QImage image;
    QRectF rect;
    bool framed = true;
};

// The one page of a document: its paper (no margins: positions are from the paper's corner) and
// what is placed on it.
struct Page {
    QPageLayout layout{QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0),
                       QPageLayout::Point};
    std::vector<PlacedPicture> pictures;

    QSizeF sizeInPoints() const { return layout.fullRect(QPageLayout::Point).size(); }
};

inline constexpr qreal pointsPerInch = 72.0;
inline constexpr qreal pointsPerCm = 72.0 / 2.54;
inline constexpr qreal pointsPerPicturePixel = 72.0 / 96.0;
// The frame around a picture: one picture pixel wide, drawn outside it so it hides no pixel.
inline constexpr qreal frameWidthPoints = pointsPerPicturePixel;

// Draws the page's content with the page's top-left corner at the painter's origin.
// Every output (screen, printer, PDF) goes through here.
void paintPage(QPainter &painter, const Page &page, qreal devicePerPoint);

} // namespace vpe
