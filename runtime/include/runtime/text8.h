#pragma once

#include <QByteArray>
#include <QString>

namespace runtime {

// 8-bit text as the programs store it: UTF-8, the locale's encoding. Bytes that are not valid
// UTF-8 are taken as Windows-1252, so that text written on Windows keeps its letters.
QString decodeText8(const QByteArray &bytes);

// The UTF-8 bytes of text, with no byte-order mark.
QByteArray encodeText8(const QString &text);

} // namespace runtime
