// Writes the emblem's sound: a soft E-major chime over a short breath of noise, fading to silence.
// The format and length are fixed: PCM, mono, 22,050 Hz, 16 bit, 167,580 samples (7.6 s).
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <numbers>
#include <vector>

namespace {

constexpr std::uint32_t sampleRate = 22050;
constexpr std::uint32_t sampleCount = 167580;

struct Note {
    double start; // seconds
    double frequency;
    double level;
    double decay; // time constant of the fundamental, seconds
};

// A bell-like tone: a few partials, the higher ones dying away faster.
double chime(const Note &note, double t) {
    if (t < note.start)
        return 0.0;
    const double local = t - note.start;
    constexpr std::array<double, 4> ratio{1.0, 2.0, 3.01, 4.2};
    constexpr std::array<double, 4> weight{1.0, 0.32, 0.12, 0.05};
    const double attack = std::min(1.0, local / 0.006);
    double sum = 0.0;
    for (std::size_t i = 0; i < ratio.size(); ++i) {
        const double envelope = std::exp(-local * ratio[i] / note.decay);
        sum += weight[i] * envelope * std::sin(2.0 * std::numbers::pi * note.frequency * ratio[i] * local);
    }
    return note.level * attack * sum;
}

std::vector<double> synthesise() {
    constexpr std::array<Note, 5> notes{{
        {0.06, 659.26, 0.80, 1.4},  // E5
        {0.36, 830.61, 0.65, 1.4},  // G#5
        {0.66, 987.77, 0.60, 1.5},  // B5
        {1.00, 1318.51, 0.45, 1.8}, // E6
        {1.00, 329.63, 0.35, 2.6},  // E4 underneath, to round it off
    }};
    std::vector<double> out(sampleCount);
    // Deterministic noise, low-passed, for the whoosh at the start.
    std::uint32_t seed = 0x2545F491u;
    double lowPass = 0.0;
    double peak = 0.0;
    for (std::uint32_t n = 0; n < sampleCount; ++n) {
        const double t = double(n) / sampleRate;
        double value = 0.0;
        for (const Note &note : notes)
            value += chime(note, t);

        seed = seed * 1664525u + 1013904223u;
        const double white = double(seed >> 8) / double(1u << 24) * 2.0 - 1.0;
        const double cutoff = 0.02 + 0.10 * std::sin(std::numbers::pi * std::min(t / 1.4, 1.0));
        lowPass += cutoff * (white - lowPass);
        const double breath = t < 1.4 ? std::pow(std::sin(std::numbers::pi * t / 1.4), 2.0) : 0.0;
        value += 0.9 * breath * lowPass;

        // The last 3 s fade to silence, so the end is never a click.
        const double total = double(sampleCount) / sampleRate;
        const double fadeStart = total - 3.0;
        if (t > fadeStart)
            value *= 0.5 * (1.0 + std::cos(std::numbers::pi * (t - fadeStart) / 3.0));
        out[n] = value;
        peak = std::max(peak, std::abs(value));
    }
    // Soft: peaks at about -8 dB below full scale.
    for (double &v : out)
        v *= 0.4 / peak;
    out.back() = 0.0;
    return out;
}

void put16(std::ofstream &file, std::uint16_t v) {
    const char bytes[2] = {char(v & 0xff), char(v >> 8)};
    file.write(bytes, 2);
}

void put32(std::ofstream &file, std::uint32_t v) {
    const char bytes[4] = {char(v & 0xff), char((v >> 8) & 0xff), char((v >> 16) & 0xff), char(v >> 24)};
    file.write(bytes, 4);
}

} // namespace

int main(int argc, char **argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT.wav\n", argv[0]);
        return 2;
    }
    std::ofstream file(argv[1], std::ios::binary | std::ios::trunc);
    if (!file) {
        std::fprintf(stderr, "cannot write %s\n", argv[1]);
        return 1;
    }
    constexpr std::uint16_t channels = 1;
    constexpr std::uint16_t bitsPerSample = 16;
    constexpr std::uint16_t blockAlign = channels * bitsPerSample / 8;
    constexpr std::uint32_t dataBytes = sampleCount * blockAlign;

    file.write("RIFF", 4);
    put32(file, 4 + (8 + 16) + (8 + dataBytes));
    file.write("WAVE", 4);
    file.write("fmt ", 4);
    put32(file, 16);
    put16(file, 1); // PCM
    put16(file, channels);
    put32(file, sampleRate);
    put32(file, sampleRate * blockAlign);
    put16(file, blockAlign);
    put16(file, bitsPerSample);
    file.write("data", 4);
    put32(file, dataBytes);
    for (double v : synthesise()) {
        const long s = std::lround(v * 32767.0);
        put16(file, std::uint16_t(std::int16_t(std::clamp(s, -32768L, 32767L))));
    }
    return file.good() ? 0 : 1;
}
