#pragma once

#include <QImage>
#include <QString>

// The temporary bitmap every output starts from: "xyz.bmp" in the user's cache folder for the
// program (created when missing).
QString temporaryBitmapPath();

// Reads a BMP file; raises "Cannot open file <path>" when it cannot be read.
QImage loadBitmapFile(const QString &path);
