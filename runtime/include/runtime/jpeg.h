#pragma once

#include <QByteArrayView>
#include <QImage>
#include <QString>

namespace runtime {

// Decodes a baseline or progressive JPEG (colour or grey) with libjpeg into a Format_RGB32 image.
// The decoder is strict: a damaged or truncated stream, an unsupported colour space or an image
// larger than maxJpegPixels gives a null image, and the reason goes to *error when asked for.
QImage decodeJpeg(QByteArrayView data, QString *error = nullptr);

// Guards start-up against a header that claims an absurd size.
inline constexpr qint64 maxJpegPixels = 64LL * 1024 * 1024;

} // namespace runtime
