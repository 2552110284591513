#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/audio/PcmSound.h"

namespace tessera {

// RIFF WAVE files of 16-bit integer samples, the only kind the game ships.
class WavCodec {
public:
    // Empty, with `error` saying why, for anything but a well-formed 16-bit PCM file.
    static std::optional<PcmSound> Decode(std::span<const std::uint8_t> bytes, std::string& error);
    static std::vector<std::uint8_t> Encode(const PcmSound& sound);
};

}  // namespace tessera
