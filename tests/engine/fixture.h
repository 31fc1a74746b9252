#pragma once

#include <QImage>
#include <QString>

namespace fixture {

// Cells of distinct colours, so a shifted, scaled or smeared copy cannot pass for the original.
QImage picture(QSize size, int cell = 8);
// Writes the image as a Windows BMP; returns the path.
QString writeBmp(const QString &dir, const QString &name, const QImage &image);
// Where the picture's top-left pixel lands at 96 dpi when placed 1 cm from the page's corner.
inline constexpr int oneCmAt96 = 38; // 37.8 rounded

} // namespace fixture
