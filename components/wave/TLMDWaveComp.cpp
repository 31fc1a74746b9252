#include "TLMDWaveComp.h"

#include "oserror.h"
#include "runtime/exceptions.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QBuffer>
#include <QFile>
#include <QMediaDevices>

namespace {

std::optional<QAudioFormat::SampleFormat> sampleFormat(const wave::WaveInfo &info) {
    constexpr quint16 pcm = 1;
    constexpr quint16 ieeeFloat = 3;
    if (info.formatTag == pcm && info.bitsPerSample == 8)
        return QAudioFormat::UInt8;
    if (info.formatTag == pcm && info.bitsPerSample == 16)
        return QAudioFormat::Int16;
    if (info.formatTag == pcm && info.bitsPerSample == 32)
        return QAudioFormat::Int32;
    if (info.formatTag == ieeeFloat && info.bitsPerSample == 32)
        return QAudioFormat::Float;
    return std::nullopt;
}

QString audioErrorText(QAudio::Error error) {
    switch (error) {
    case QAudio::OpenError:
        return QStringLiteral("The audio device could not be opened for this sound");
    case QAudio::IOError:
        return QStringLiteral("The audio device could not be written to");
    case QAudio::UnderrunError:
        return QStringLiteral("The sound data did not arrive in time");
    case QAudio::FatalError:
        return QStringLiteral("The audio system is not available");
    case QAudio::NoError:
        break;
    }
    return {};
}

[[noreturn]] void refuse(QAudio::Error error) {
    const int code = int(error);
    throw runtime::EOSError(code, wave::osErrorMessage(code, audioErrorText(error)));
}

} // namespace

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
    if (!info)
        throw runtime::Exception(QStringLiteral("Invalid wave data"));
    // The playing stream reads from the old data.
    stop();
    m_wave = file;
    m_info = *info;
}

bool TLMDWaveComp::isPlaying() const {
    return m_sink && (m_sink->state() == QAudio::ActiveState || m_sink->state() == QAudio::IdleState);
}

void TLMDWaveComp::Play() {
    if (m_wave.isEmpty())
        return;
    const QAudioDevice device = QMediaDevices::defaultAudioOutput();
    if (device.isNull())
        return;
    // One sound at a time: a new start cuts off the one playing.
    stop();

    const std::optional<QAudioFormat::SampleFormat> samples = sampleFormat(m_info);
    QAudioFormat format;
    format.setChannelCount(m_info.channels);
    format.setSampleRate(int(m_info.sampleRate));
    format.setSampleFormat(samples.value_or(QAudioFormat::Unknown));
    if (!samples || !device.isFormatSupported(format))
        refuse(QAudio::OpenError);

    // The stream reads straight from the held file; nothing is copied.
    m_samples = std::make_unique<QBuffer>();
    m_samples->setData(QByteArray::fromRawData(m_wave.constData() + m_info.dataOffset, m_info.dataSize));
    m_samples->open(QIODevice::ReadOnly);
    m_sink = std::make_unique<QAudioSink>(device, format);
    connect(m_sink.get(), &QAudioSink::stateChanged, this, &TLMDWaveComp::onStateChanged);
    m_sink->start(m_samples.get());
    if (const QAudio::Error error = m_sink->error(); error != QAudio::NoError) {
        stop();
        refuse(error);
    }
}

void TLMDWaveComp::onStateChanged(QAudio::State state) {
    // At the end of the data the stream is given back to the sound server. The sink goes idle on
    // an underrun too (a busy machine): the sound goes on from where it was then.
    if (state == QAudio::IdleState && m_samples->atEnd())
        m_sink->stop();
}

void TLMDWaveComp::stop() {
    if (m_sink) {
        m_sink->disconnect(this);
        m_sink->stop();
        m_sink.reset();
    }
    m_samples.reset();
}
