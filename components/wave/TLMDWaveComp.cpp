/*
 * Keeps one parsed WAVE file in memory and hands its sample bytes to a wave::Output opened on the
 * first Play. stop runs before the data is replaced or the object goes, since the output reads the
 * samples in place.
 */
#include "TLMDWaveComp.h"

#include "oserror.h"
#include "runtime/exceptions.h"

#include <QFile>

TLMDWaveComp::TLMDWaveComp(QObject *parent) : QObject(parent) {
    setWave(storedSound());
}

TLMDWaveComp::~TLMDWaveComp() {
    stop();
}

QByteArray TLMDWaveComp::storedSound() {
    QFile file(QStringLiteral(":/kerfline/wave/emblem.wav"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

void TLMDWaveComp::setWave(const QByteArray &file) {
    if (file.isEmpty()) {
        stop();
        m_wave.clear();
        m_info = {};
        return;
    }
    const std::optional<wave::WaveInfo> info = wave::parseWave(file);
    // A bad file throws before stop, so the old sound keeps playing and its data stays.
    if (!info)
        throw runtime::Exception(QStringLiteral("Invalid wave data"));
    // The playing stream reads from the old data.
    stop();
    m_wave = file;
    m_info = *info;
}

bool TLMDWaveComp::isPlaying() const {
    return m_output && m_output->isPlaying();
}

void TLMDWaveComp::Play() {
    if (m_wave.isEmpty())
        return;
    if (!m_output)
        m_output = wave::openOutput();
    if (!m_output)
        return;
    wave::Output::Refusal refusal;
    const QByteArrayView samples(m_wave.constData() + m_info.dataOffset, m_info.dataSize);
    // Only a refusal throws; NoDevice returns quietly.
    if (m_output->play(m_info, samples, refusal) == wave::Output::Start::Refused)
        throw runtime::EOSError(refusal.code, wave::osErrorMessage(refusal.code, refusal.message));
}

void TLMDWaveComp::stop() {
    if (m_output)
        m_output->stop();
}
