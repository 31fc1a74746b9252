/*
 * Walks a RIFF WAVE buffer's chunks from offset 12, taking the format fields from "fmt " and
 * returning once "data" is reached. The little-endian readers check no bounds, so parseWave's size
 * tests guard each read.
 */
#include "wavefile.h"

#include <QtEndian>

namespace wave {

namespace {

quint16 read16(QByteArrayView bytes, qsizetype at) {
    return qFromLittleEndian<quint16>(bytes.data() + at);
}
quint32 read32(QByteArrayView bytes, qsizetype at) {
    return qFromLittleEndian<quint32>(bytes.data() + at);
}
bool tagAt(QByteArrayView bytes, qsizetype at, const char (&tag)[5]) {
    return bytes.sliced(at, 4) == QByteArrayView(tag, 4);
}

} // namespace

std::optional<WaveInfo> parseWave(QByteArrayView bytes) {
    if (bytes.size() < 12 || !tagAt(bytes, 0, "RIFF") || !tagAt(bytes, 8, "WAVE"))
        return std::nullopt;
    WaveInfo info;
    // riffSize is recorded but not checked against the buffer length.
    info.riffSize = read32(bytes, 4);
    bool haveFormat = false;
    qsizetype at = 12;
    // Only a full 8-byte chunk header is read; a partial header at the end stops the walk with no
    // result.
    while (at + 8 <= bytes.size()) {
        const quint32 size = read32(bytes, at + 4);
        const qsizetype body = at + 8;
        if (tagAt(bytes, at, "fmt ")) {
            if (size < 16 || body + 16 > bytes.size())
                return std::nullopt;
            info.formatTag = read16(bytes, body);
            info.channels = read16(bytes, body + 2);
            info.sampleRate = read32(bytes, body + 4);
            info.byteRate = read32(bytes, body + 8);
            info.blockAlign = read16(bytes, body + 12);
            info.bitsPerSample = read16(bytes, body + 14);
            haveFormat = true;
        } else if (tagAt(bytes, at, "data")) {
            // The format must come first, as every player expects.
            if (!haveFormat)
                return std::nullopt;
            info.dataOffset = body;
            // A size larger than what remains is clipped: size 1000 with 600 bytes after body
            // gives dataSize 600.
            info.dataSize = std::min<qsizetype>(size, bytes.size() - body);
            return info;
        }
        // Chunks are padded to an even length.
        at = body + qsizetype(size) + (size & 1);
    }
    return std::nullopt;
}

} // namespace wave
