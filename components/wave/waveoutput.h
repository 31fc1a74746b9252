#pragma once

#include "wavefile.h"

#include <QByteArrayView>
#include <QString>

#include <memory>

namespace wave {

// The audio output that plays one sound at a time. It lives in a module of its own,
// libkerfline_waveout.so beside the programs, loaded at the first sound: the audio libraries
// then cost a program nothing at start-up.
class Output {
public:
    virtual ~Output() = default;

    enum class Start { Playing, NoDevice, Refused };
    struct Refusal {
        int code = 0;    // the audio system's error number
        QString message; // its text
    };

    // Starts playing samples in the file's format from the default output, cutting off a sound
    // still playing. The samples must stay valid until stop() or the next play().
    virtual Start play(const WaveInfo &info, QByteArrayView samples, Refusal &refusal) = 0;
    virtual bool isPlaying() const = 0;
    virtual void stop() = 0;
};

// A new output from the module, loaded at the first call and kept for the process; nullptr when
// the module cannot be loaded (there is no sound then, as without an audio device).
std::unique_ptr<Output> openOutput();

// The module's one entry point.
using NewOutput = Output *();
inline constexpr const char *OutputModule = "libkerfline_waveout.so";
inline constexpr const char *NewOutputSymbol = "kerfline_wave_new_output";

} // namespace wave
