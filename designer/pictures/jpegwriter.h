#pragma once

#include <QImage>
#include <QString>

// Writes the image as a JPEG file through libjpeg: grey when asked, otherwise colour without
// chroma subsampling, so that thin lines stay sharp. Returns false when the file cannot be made.
bool writeJpeg(const QImage &image, const QString &path, int quality, bool grey);
