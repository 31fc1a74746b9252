#pragma once

#include "runtime/replacefile.h"

#include <QByteArray>
#include <QImage>
#include <QString>

namespace runtime {

// The image as a Windows BMP: "BM" file header, 40-byte information header at 96 dpi
// (3780 pixels per metre), 24-bit rows bottom-up, each padded to four bytes.
QByteArray encodeBmp(const QImage &image);

// Writes the image as a BMP file, replacing a file of that name, by replaceFileContent's rules
// (replacefile.h), durably or as a scratch file. A failure raises the stream error of streamerror.h ("Cannot
// create file <path>", or "Cannot write file <path>: <reason>" for a full disk); either way the old file
// stays as it was.
void saveBmpFile(const QImage &image, const QString &path, Keep keep = Keep::Durable);

// As saveBmpFile, with the bytes already encoded (so the caller can release its image first).
void writeBmpBytes(const QByteArray &bytes, const QString &path, Keep keep = Keep::Durable);

} // namespace runtime
