/*
 * Builds a sound by summing sine voices into one mono buffer, then turns it into 16-bit samples.
 * Bells, pads and ticks all land through Add, which wraps round the ends of a loop and drops what
 * falls outside a clip. AddEchoes repeats only what is already mixed, so it has to follow the
 * voices that should echo. Normalize sets the peak of everything added before it, and ToPcm clips
 * whatever still exceeds full scale.
 */
#include "sound_generator/Mixdown.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

namespace tessera::sound_generator {

namespace {
constexpr double kTwoPi = 2 * std::numbers::pi;
constexpr double kBellRise = 0.004;
// A bell is cut once it has faded by about 70 dB.
constexpr double kBellDecays = 8.0;
constexpr double kPadRise = 1.4;
constexpr double kPadFall = 1.8;

// 0 to 1 along a half cosine: no corner where a swell starts or ends.
double Smooth(double t) {
    // The clamp lets callers pass times before or after the swell and get a steady 0 or 1.
    t = std::clamp(t, 0.0, 1.0);
    return 0.5 - 0.5 * std::cos(std::numbers::pi * t);
}
}  // namespace

// The length is fixed here and never grows: 2 seconds at 44100 Hz make 88200 samples.
Mixdown::Mixdown(int sampleRate, double seconds, bool loops)
    : sampleRate_(sampleRate),
      loops_(loops),
      samples_(static_cast<std::size_t>(std::lround(seconds * sampleRate)), 0.0) {}

long Mixdown::Index(double seconds) const {
    return std::lround(seconds * sampleRate_);
}

void Mixdown::Add(long index, double value) {
    const long size = static_cast<long>(samples_.size());
    if (loops_) {
        // The remainder of a negative number is negative in C++, so the size is added and the
        // remainder taken again: with 100 samples, -3 becomes 97 and 105 becomes 5.
        index = ((index % size) + size) % size;
    } else if (index < 0 || index >= size) {
        return;
    }
    samples_[static_cast<std::size_t>(index)] += value;
}

void Mixdown::AddBell(double start, double frequency, double amplitude, double decay) {
    const double length = kBellDecays * decay;
    const long first = Index(start);
    const long count = Index(length);
    for (long i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) / sampleRate_;
        const double rise = std::min(1.0, t / kBellRise);
        // The last few milliseconds close the tail to exact silence.
        const double close = std::min(1.0, (length - t) / 0.01);
        double value = 0;
        for (int partial = 1; partial <= 3; ++partial) {
            const double weight = partial == 1 ? 1.0 : (partial == 2 ? 0.28 : 0.08);
            // The higher partials are quieter and also fade two and three times as fast, so the
            // tone grows purer as it rings.
            value += weight * std::exp(-t * partial / decay) *
                     std::sin(kTwoPi * frequency * partial * t);
        }
        Add(first + i, amplitude * rise * close * value);
    }
}

void Mixdown::AddPad(double start, double duration, double frequency, double amplitude) {
    // The fall starts at `duration` and is added to it. A pad of 3 seconds rises for 1.4, holds
    // until 3.0 and is silent at 4.8; one shorter than the rise begins to fall before reaching
    // full level.
    const double length = duration + kPadFall;
    const long first = Index(start);
    const long count = Index(length);
    for (long i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) / sampleRate_;
        const double envelope = Smooth(t / kPadRise) * (1.0 - Smooth((t - duration) / kPadFall));
        // The second sine is 0.35% sharp, so the two drift in and out of step: at 200 Hz it runs
        // at 200.7 and the sound swells 0.7 times a second.
        const double value = std::sin(kTwoPi * frequency * t) +
                             0.6 * std::sin(kTwoPi * frequency * 1.0035 * t + 1.3) +
                             0.12 * std::sin(kTwoPi * frequency * 2 * t + 0.4);
        Add(first + i, amplitude * envelope * value);
    }
}

void Mixdown::AddTick(double start, double frequency, double amplitude, double decay) {
    // After seven decays the tick is down to about a thousandth, and the short close takes the
    // rest to zero.
    const double length = 7 * decay;
    const long first = Index(start);
    const long count = Index(length);
    for (long i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) / sampleRate_;
        const double rise = Smooth(t / 0.0015);
        const double close = std::min(1.0, (length - t) / 0.003);
        Add(first + i,
            amplitude * rise * close * std::exp(-t / decay) * std::sin(kTwoPi * frequency * t));
    }
}

void Mixdown::AddEchoes() {
    struct Echo {
        double delay;
        double gain;
    };
    constexpr Echo kEchoes[] = {{0.19, 0.22}, {0.31, 0.16}, {0.47, 0.11}, {0.71, 0.07}};
    // Echoes are read from a copy; reading the buffer being written would make echoes of echoes.
    const std::vector<double> dry = samples_;
    for (const Echo& echo : kEchoes) {
        const long offset = Index(echo.delay);
        for (std::size_t i = 0; i < dry.size(); ++i) {
            Add(static_cast<long>(i) + offset, echo.gain * dry[i]);
        }
    }
}

void Mixdown::Normalize(double peakDb) {
    double peak = 0;
    for (const double sample : samples_) {
        peak = std::max(peak, std::abs(sample));
    }
    // Silence has no peak to scale by, and dividing by it would fail.
    if (peak <= 0) {
        return;
    }
    // Decibels are relative to full scale: 0 puts the peak at 1.0 and -6 at about 0.5.
    const double scale = std::pow(10.0, peakDb / 20.0) / peak;
    for (double& sample : samples_) {
        sample *= scale;
    }
}

PcmSound Mixdown::ToPcm() const {
    // A clip that stops ends on silence whatever was still ringing; a loop has no end.
    const std::size_t fade = loops_ ? 0 : std::min<std::size_t>(samples_.size(), sampleRate_ / 50);
    PcmSound sound{sampleRate_, 1, {}};
    sound.samples.reserve(samples_.size());
    for (std::size_t i = 0; i < samples_.size(); ++i) {
        const std::size_t left = samples_.size() - i;
        // `left` counts the current sample too, so the last one has left = 1 and a gain of exactly
        // 0.
        const double gain = left < fade ? static_cast<double>(left - 1) / fade : 1.0;
        // Clamping before scaling keeps the result within ±32767, so the 16-bit cast cannot wrap.
        const double scaled = std::clamp(samples_[i] * gain, -1.0, 1.0) * 32767.0;
        sound.samples.push_back(static_cast<std::int16_t>(std::lround(scaled)));
    }
    return sound;
}

}  // namespace tessera::sound_generator
