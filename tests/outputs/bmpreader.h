#pragma once

// Reads a written BMP back by its own few lines, not through the writer or Qt's reader, so a
// fault of either shows.

#include <QByteArray>
#include <QFile>
#include <QImage>
#include <QString>

namespace bmpreader {

inline QByteArray fileBytes(const QString &path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The picture of an uncompressed 24-bit BMP with a 40-byte information header; a null image for
// anything else.
inline QImage read(const QString &path) {
    const QByteArray b = fileBytes(path);
    const auto u16 = [&](int at) { return quint32(quint8(b[at])) | quint32(quint8(b[at + 1])) << 8; };
    const auto u32 = [&](int at) { return u16(at) | u16(at + 2) << 16; };
    if (b.size() < 54 || b.left(2) != "BM" || u32(14) != 40 || u16(28) != 24 || u32(30) != 0)
        return {};
    const int width = int(u32(18));
    const int height = int(u32(22));
    const int offset = int(u32(10));
    const int stride = (width * 3 + 3) & ~3;
    if (width <= 0 || height <= 0 || b.size() < offset + qsizetype(stride) * height ||
        u32(2) != quint32(b.size()))
        return {};
    QImage image(width, height, QImage::Format_RGB32);
    for (int row = 0; row < height; ++row) {
        const char *in = b.constData() + offset + qsizetype(row) * stride;
        for (int x = 0; x < width; ++x)
            image.setPixel(x, height - 1 - row,
                           qRgb(quint8(in[3 * x + 2]), quint8(in[3 * x + 1]), quint8(in[3 * x])));
    }
    return image;
}

} // namespace bmpreader
