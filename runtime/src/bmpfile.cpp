/*
 * Writes images as uncompressed 24-bit BMP files. encodeBmp builds the whole file in memory, and
 * the writers hand its bytes to replaceFileContent, turning any failure into the class library's
 * stream error.
 */
#include "runtime/bmpfile.h"

#include "runtime/replacefile.h"
#include "runtime/streamerror.h"

namespace runtime {

namespace {

constexpr int fileHeaderSize = 14;
constexpr int infoHeaderSize = 40;
constexpr quint32 pixelsPerMetre = 3780; // 96 dpi

// Little-endian, as every BMP field is stored.
void put16(char *at, quint16 value) {
    at[0] = char(value & 0xFF);
    at[1] = char(value >> 8);
}

void put32(char *at, quint32 value) {
    for (int i = 0; i < 4; ++i)
        at[i] = char(value >> (8 * i) & 0xFF);
}

} // namespace

QByteArray encodeBmp(const QImage &source) {
    // Alpha is dropped: only each pixel's red, green and blue go out, so any other format is first
    // brought to 32-bit RGB for the row loop.
    const QImage image = source.format() == QImage::Format_RGB32 || source.format() == QImage::Format_ARGB32
                             ? source
                             : source.convertToFormat(QImage::Format_RGB32);
    const int width = image.width();
    const int height = image.height();
    // Each row of 3 bytes per pixel is padded to a multiple of 4: a width of 5 takes 15 bytes and
    // is stored in 16.
    const int stride = (width * 3 + 3) & ~3;
    const quint32 imageSize = quint32(stride) * quint32(height);
    const quint32 offset = fileHeaderSize + infoHeaderSize;

    // Zero-filled, so the header's reserved fields and every row's padding need no writes of their
    // own.
    QByteArray bytes(qsizetype(offset + imageSize), '\0');
    char *d = bytes.data();
    d[0] = 'B';
    d[1] = 'M';
    put32(d + 2, offset + imageSize);
    put32(d + 10, offset);

    char *info = d + fileHeaderSize;
    put32(info + 0, infoHeaderSize);
    put32(info + 4, quint32(width));
    put32(info + 8, quint32(height)); // positive: rows stored bottom-up
    put16(info + 12, 1);
    put16(info + 14, 24);
    put32(info + 16, 0); // BI_RGB, no colour masks
    put32(info + 20, imageSize);
    put32(info + 24, pixelsPerMetre);
    put32(info + 28, pixelsPerMetre);

    for (int y = 0; y < height; ++y) {
        // The file's first row is the image's bottom one, and each pixel goes out as blue, green,
        // red.
        const auto *in = reinterpret_cast<const QRgb *>(image.constScanLine(height - 1 - y));
        char *out = d + offset + qsizetype(y) * stride;
        for (int x = 0; x < width; ++x) {
            out[3 * x] = char(qBlue(in[x]));
            out[3 * x + 1] = char(qGreen(in[x]));
            out[3 * x + 2] = char(qRed(in[x]));
        }
    }
    return bytes;
}

void writeBmpBytes(const QByteArray &bytes, const QString &path, Keep keep) {
    // The same writer and the same rule as the ".sten" file; only the class library's texts differ.
    if (const std::optional<WriteFailure> failure = replaceFileContent(path, bytes, keep))
        raiseStreamError(path, *failure);
}

void saveBmpFile(const QImage &image, const QString &path, Keep keep) {
    writeBmpBytes(encodeBmp(image), path, keep);
}

} // namespace runtime
