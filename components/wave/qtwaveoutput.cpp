// The sound output module: Qt Multimedia's default audio output, loaded at the first sound.
#include "waveoutput.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QBuffer>
#include <QMediaDevices>
#include <QObject>

#include <optional>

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

wave::Output::Refusal refusal(QAudio::Error error) {
    return {int(error), audioErrorText(error)};
}

class QtWaveOutput : public QObject, public wave::Output {
public:
    ~QtWaveOutput() override { stop(); }

    Start play(const wave::WaveInfo &info, QByteArrayView samples, Refusal &refused) override {
        const QAudioDevice device = QMediaDevices::defaultAudioOutput();
        if (device.isNull())
            return Start::NoDevice;
        // One sound at a time: a new start cuts off the one playing.
        stop();

        const std::optional<QAudioFormat::SampleFormat> format = sampleFormat(info);
        QAudioFormat audio;
        audio.setChannelCount(info.channels);
        audio.setSampleRate(int(info.sampleRate));
        audio.setSampleFormat(format.value_or(QAudioFormat::Unknown));
        if (!format || !device.isFormatSupported(audio)) {
            refused = refusal(QAudio::OpenError);
            return Start::Refused;
        }

        // The stream reads straight from the caller's data; nothing is copied.
        m_samples = std::make_unique<QBuffer>();
        m_samples->setData(QByteArray::fromRawData(samples.data(), samples.size()));
        m_samples->open(QIODevice::ReadOnly);
        m_sink = std::make_unique<QAudioSink>(device, audio);
        connect(m_sink.get(), &QAudioSink::stateChanged, this, [this](QAudio::State state) {
            // At the end of the data the stream is given back to the sound server. The sink goes idle
            // on an underrun too (a busy machine): the sound goes on from where it was then.
            if (state == QAudio::IdleState && m_samples->atEnd())
                m_sink->stop();
        });
        m_sink->start(m_samples.get());
        if (const QAudio::Error error = m_sink->error(); error != QAudio::NoError) {
            stop();
            refused = refusal(error);
            return Start::Refused;
        }
        return Start::Playing;
    }

    bool isPlaying() const override {
        return m_sink && (m_sink->state() == QAudio::ActiveState || m_sink->state() == QAudio::IdleState);
    }

    void stop() override {
        if (m_sink) {
            m_sink->disconnect(this);
            m_sink->stop();
            m_sink.reset();
        }
        m_samples.reset();
    }

private:
    std::unique_ptr<QBuffer> m_samples;
    std::unique_ptr<QAudioSink> m_sink;
};

} // namespace

extern "C" Q_DECL_EXPORT wave::Output *kerfline_wave_new_output() {
    return new QtWaveOutput;
}
