/*
 * Builds the test pictures, colouring each square cell from its column and row, and saves pictures
 * as BMP files for the engine to read.
 */
#include "fixture.h"

#include <QDir>

namespace fixture {

QImage picture(QSize size, int cell) {
    QImage image(size, QImage::Format_RGB32);
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x) {
            const int cx = x / cell;
            const int cy = y / cell;
            // With the default cell of 8, pixels 8 to 15 of row 0 form cell (1, 0) and get (70,
            // 31, 229).
            image.setPixel(x, y,
                           qRgb((cx * 53 + 17) % 256, (cy * 97 + 31) % 256, ((cx + cy) * 29 + 200) % 256));
        }
    return image;
}

QString writeBmp(const QString &dir, const QString &name, const QImage &image) {
    const QString path = QDir(dir).filePath(name);
    return image.save(path, "BMP") ? path : QString();
}

} // namespace fixture
