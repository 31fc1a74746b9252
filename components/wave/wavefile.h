#pragma once

#include <QByteArrayView>
#include <QtGlobal>

#include <optional>

namespace wave {

// What the headers of a RIFF WAVE file say, and where its samples lie.
struct WaveInfo {
    quint32 riffSize = 0;
    quint16 formatTag = 0;
    quint16 channels = 0;
    quint32 sampleRate = 0;
    quint32 byteRate = 0;
    quint16 blockAlign = 0;
    quint16 bitsPerSample = 0;
    qsizetype dataOffset = 0;
    // The data chunk's size as far as the file really holds it.
    qsizetype dataSize = 0;
};

// Reads the "RIFF", "WAVE", "fmt " and "data" headers; nothing when one is missing or cut short.
std::optional<WaveInfo> parseWave(QByteArrayView bytes);

} // namespace wave
