#pragma once

#include <QImage>
#include <QList>
#include <QSizeF>
#include <QString>

// Reads a PDF back with poppler-utils, as a user's tools would see it.
namespace pdfprobe {

struct Info {
    int pages = 0;
    QSizeF pageSize; // points
};

struct Image {
    int page = 0;
    int width = 0;
    int height = 0;
    QString encoding; // "image" for flate or raw, "jpeg" for lossy
    int xPpi = 0;
    int yPpi = 0;
};

Info info(const QString &pdf);
QList<Image> images(const QString &pdf);
// The embedded pictures, decoded losslessly.
QList<QImage> extractImages(const QString &pdf, const QString &workDir);
// The first page rasterised at 96 dpi: one pixel per picture pixel at real size.
QImage rasterAt96(const QString &pdf, const QString &workDir);

} // namespace pdfprobe
