// The sound output module: each sound talks to the sound server over a connection of its own,
// made when the sound starts. A server that restarted (a log-out of PipeWire, a device change) or
// that came up after the program is then found by the next sound; a connection kept for the
// process would stay dead.
#include "waveoutput.h"

#include <QCoreApplication>

#include <pulse/pulseaudio.h>

#include <algorithm>
#include <atomic>
#include <memory>
#include <optional>

namespace {

std::optional<pa_sample_format_t> sampleFormat(const wave::WaveInfo &info) {
    constexpr quint16 pcm = 1;
    constexpr quint16 ieeeFloat = 3;
    if (info.formatTag == pcm && info.bitsPerSample == 8)
        return PA_SAMPLE_U8;
    if (info.formatTag == pcm && info.bitsPerSample == 16)
        return PA_SAMPLE_S16LE;
    if (info.formatTag == pcm && info.bitsPerSample == 32)
        return PA_SAMPLE_S32LE;
    if (info.formatTag == ieeeFloat && info.bitsPerSample == 32)
        return PA_SAMPLE_FLOAT32LE;
    return std::nullopt;
}

wave::Output::Refusal refusal(int error) {
    return {error, QString::fromUtf8(pa_strerror(error))};
}

// Errors of a connection that found no server to talk to: there is no audio output then.
bool noServer(int error) {
    return error == PA_ERR_CONNECTIONREFUSED || error == PA_ERR_INVALIDSERVER ||
           error == PA_ERR_CONNECTIONTERMINATED || error == PA_ERR_NOENTITY;
}

// One sound: a connection to the server, its thread, and one playback stream reading from the
// caller's samples. Destroying it ends the stream at once.
class Sound {
public:
    Sound() = default;
    Sound(const Sound &) = delete;
    Sound &operator=(const Sound &) = delete;

    ~Sound() {
        if (!m_loop)
            return;
        // With the thread ended no callback runs while the rest goes.
        pa_threaded_mainloop_stop(m_loop);
        if (m_stream) {
            pa_stream_set_state_callback(m_stream, nullptr, nullptr);
            pa_stream_set_write_callback(m_stream, nullptr, nullptr);
            pa_stream_disconnect(m_stream);
            pa_stream_unref(m_stream);
        }
        if (m_context) {
            pa_context_set_state_callback(m_context, nullptr, nullptr);
            pa_context_disconnect(m_context);
            pa_context_unref(m_context);
        }
        pa_threaded_mainloop_free(m_loop);
    }

    wave::Output::Start start(const wave::WaveInfo &info, QByteArrayView samples,
                              wave::Output::Refusal &refused) {
        using Start = wave::Output::Start;
        m_loop = pa_threaded_mainloop_new();
        if (!m_loop || pa_threaded_mainloop_start(m_loop) < 0) {
            refused = refusal(PA_ERR_INTERNAL);
            return Start::Refused;
        }
        Locked locked(m_loop);
        if (const Start connected = connect(refused); connected != Start::Playing)
            return connected;
        if (!hasOutput())
            return failedOr(Start::NoDevice, refused);
        return openStream(info, samples, refused);
    }

    bool playing() const { return m_playing; }

private:
    class Locked {
    public:
        explicit Locked(pa_threaded_mainloop *loop) : m_loop(loop) { pa_threaded_mainloop_lock(m_loop); }
        ~Locked() { pa_threaded_mainloop_unlock(m_loop); }
        Locked(const Locked &) = delete;
        Locked &operator=(const Locked &) = delete;

    private:
        pa_threaded_mainloop *m_loop;
    };

    // Connects to the server that is there now.
    wave::Output::Start connect(wave::Output::Refusal &refused) {
        const QByteArray name = QCoreApplication::applicationName().toUtf8();
        m_context = pa_context_new(pa_threaded_mainloop_get_api(m_loop),
                                   name.isEmpty() ? "kerfline" : name.constData());
        if (!m_context) {
            refused = refusal(PA_ERR_INTERNAL);
            return wave::Output::Start::Refused;
        }
        pa_context_set_state_callback(m_context, &Sound::contextChanged, this);
        // A click does not start a sound server: the desktop runs one, or there is no sound.
        if (pa_context_connect(m_context, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) < 0)
            return failed(pa_context_errno(m_context), refused);
        while (PA_CONTEXT_IS_GOOD(pa_context_get_state(m_context)) &&
               pa_context_get_state(m_context) != PA_CONTEXT_READY)
            pa_threaded_mainloop_wait(m_loop);
        return failedOr(wave::Output::Start::Playing, refused);
    }

    // Whether the server has an output device.
    bool hasOutput() {
        pa_operation *listing = pa_context_get_sink_info_list(m_context, &Sound::sinkListed, this);
        if (!listing)
            return false;
        while (pa_operation_get_state(listing) == PA_OPERATION_RUNNING)
            pa_threaded_mainloop_wait(m_loop);
        pa_operation_unref(listing);
        return m_sinks > 0;
    }

    wave::Output::Start openStream(const wave::WaveInfo &info, QByteArrayView samples,
                                   wave::Output::Refusal &refused) {
        const std::optional<pa_sample_format_t> format = sampleFormat(info);
        if (!format || info.channels > PA_CHANNELS_MAX) {
            refused = refusal(PA_ERR_NOTSUPPORTED);
            return wave::Output::Start::Refused;
        }
        const pa_sample_spec sampleLayout{*format, info.sampleRate, quint8(info.channels)};
        if (!pa_sample_spec_valid(&sampleLayout)) {
            refused = refusal(PA_ERR_NOTSUPPORTED);
            return wave::Output::Start::Refused;
        }
        pa_channel_map channels;
        pa_channel_map_init_extend(&channels, sampleLayout.channels, PA_CHANNEL_MAP_WAVEEX);
        m_stream = pa_stream_new(m_context, "Sound", &sampleLayout, &channels);
        if (!m_stream)
            return failed(pa_context_errno(m_context), refused);
        // The server takes whole frames only; a last frame cut short is left out.
        const auto frame = qsizetype(pa_frame_size(&sampleLayout));
        m_samples = samples.first(samples.size() - samples.size() % frame);
        pa_stream_set_state_callback(m_stream, &Sound::streamChanged, this);
        pa_stream_set_write_callback(m_stream, &Sound::wanted, this);
        if (pa_stream_connect_playback(m_stream, nullptr, nullptr, PA_STREAM_NOFLAGS, nullptr, nullptr) < 0)
            return failed(pa_context_errno(m_context), refused);
        while (pa_stream_get_state(m_stream) == PA_STREAM_CREATING)
            pa_threaded_mainloop_wait(m_loop);
        // A sound of no samples may have ended already.
        if (pa_stream_get_state(m_stream) != PA_STREAM_READY && !m_ended)
            return failed(pa_context_errno(m_context), refused);
        return wave::Output::Start::Playing;
    }

    // The outcome while the connection is up; once it has failed, the failure's.
    wave::Output::Start failedOr(wave::Output::Start outcome, wave::Output::Refusal &refused) {
        if (pa_context_get_state(m_context) != PA_CONTEXT_READY)
            return failed(pa_context_errno(m_context), refused);
        return outcome;
    }

    wave::Output::Start failed(int error, wave::Output::Refusal &refused) {
        if (noServer(error))
            return wave::Output::Start::NoDevice;
        refused = refusal(error);
        return wave::Output::Start::Refused;
    }

    // The callbacks run on the connection's thread, with its lock held.
    static void contextChanged(pa_context *, void *self) {
        pa_threaded_mainloop_signal(static_cast<Sound *>(self)->m_loop, 0);
    }

    static void sinkListed(pa_context *, const pa_sink_info *sink, int last, void *self) {
        auto *sound = static_cast<Sound *>(self);
        if (sink && last == 0)
            ++sound->m_sinks;
        pa_threaded_mainloop_signal(sound->m_loop, 0);
    }

    static void streamChanged(pa_stream *stream, void *self) {
        auto *sound = static_cast<Sound *>(self);
        switch (pa_stream_get_state(stream)) {
        case PA_STREAM_READY:
            sound->m_playing = !sound->m_ended;
            break;
        case PA_STREAM_FAILED:
        case PA_STREAM_TERMINATED:
            sound->m_playing = false;
            break;
        default:
            break;
        }
        pa_threaded_mainloop_signal(sound->m_loop, 0);
    }

    static void wanted(pa_stream *stream, size_t bytes, void *self) {
        auto *sound = static_cast<Sound *>(self);
        const qsizetype chunk = std::min(qsizetype(bytes), sound->m_samples.size() - sound->m_written);
        if (chunk > 0) {
            pa_stream_write(stream, sound->m_samples.data() + sound->m_written, size_t(chunk), nullptr, 0,
                            PA_SEEK_RELATIVE);
            sound->m_written += chunk;
        }
        if (sound->m_written == sound->m_samples.size() && !sound->m_draining) {
            sound->m_draining = true;
            if (pa_operation *drain = pa_stream_drain(stream, &Sound::drained, self))
                pa_operation_unref(drain);
        }
    }

    // All of the sound has been played: the stream is given back to the server.
    static void drained(pa_stream *stream, int, void *self) {
        auto *sound = static_cast<Sound *>(self);
        sound->m_ended = true;
        sound->m_playing = false;
        pa_stream_disconnect(stream);
    }

    pa_threaded_mainloop *m_loop = nullptr;
    pa_context *m_context = nullptr;
    pa_stream *m_stream = nullptr;
    int m_sinks = 0;
    QByteArrayView m_samples;
    qsizetype m_written = 0;
    bool m_draining = false;
    bool m_ended = false;
    std::atomic<bool> m_playing = false;
};

class PulseWaveOutput : public wave::Output {
public:
    Start play(const wave::WaveInfo &info, QByteArrayView samples, Refusal &refused) override {
        // One sound at a time: a new start cuts off the one playing.
        m_sound.reset();
        auto sound = std::make_unique<Sound>();
        const Start start = sound->start(info, samples, refused);
        if (start == Start::Playing)
            m_sound = std::move(sound);
        return start;
    }

    bool isPlaying() const override { return m_sound && m_sound->playing(); }

    void stop() override { m_sound.reset(); }

private:
    std::unique_ptr<Sound> m_sound;
};

} // namespace

extern "C" Q_DECL_EXPORT wave::Output *kerfline_wave_new_output() {
    return new PulseWaveOutput;
}
