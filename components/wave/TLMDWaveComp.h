#pragma once

#include "wavefile.h"
#include "waveoutput.h"

#include <QByteArray>
#include <QObject>

#include <memory>

// Holds one WAVE sound in memory and plays it on the default audio output.
class TLMDWaveComp : public QObject {
    Q_OBJECT
public:
    // Starts out holding the emblem's stored sound.
    explicit TLMDWaveComp(QObject *parent = nullptr);
    // Stops a sound that is still playing before the data goes.
    ~TLMDWaveComp() override;

    // The whole WAVE file. Setting one whose headers are not a WAVE file's raises an error;
    // an empty array means no sound.
    const QByteArray &Wave() const { return m_wave; }
    void setWave(const QByteArray &file);

    // Starts the sound from its beginning and returns at once; a sound already playing is cut
    // off first. Does nothing without a sound or without an audio output. A refusal by the
    // audio system raises runtime::EOSError.
    void Play();

    // Whether the sound is being played now.
    bool isPlaying() const;

    // The sound the component is made with.
    static QByteArray storedSound();

private:
    void stop();

    QByteArray m_wave;
    wave::WaveInfo m_info;
    std::unique_ptr<wave::Output> m_output; // made at the first sound
};
