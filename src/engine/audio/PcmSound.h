/*
 * Holds decoded sound in memory and derives its frame count and duration, both zero while the
 * channel count or sample rate is unset.
 */
#pragma once

#include <cstdint>
#include <vector>

namespace tessera {

// Sound as 16-bit samples, channels interleaved.
struct PcmSound {
    int sampleRate = 0;
    int channels = 0;
    std::vector<std::int16_t> samples;

    std::size_t Frames() const {
        return channels > 0 ? samples.size() / static_cast<std::size_t>(channels) : 0;
    }
    double Seconds() const {
        return sampleRate > 0 ? static_cast<double>(Frames()) / sampleRate : 0.0;
    }
};

}  // namespace tessera
