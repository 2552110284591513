#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/audio/PcmSound.h"

namespace tessera {

// RIFF WAVE files of 16-bit integer samples, the only kind the game ships.
class WavCodec {
public:
    // Where a file's samples lie, read from its headers alone.
    struct Layout {
        int sampleRate = 0;
        int channels = 0;
        std::uint64_t dataOffset = 0;
        // Whole frames only; a data chunk that claims more than the file holds is cut to the file.
        std::uint64_t dataBytes = 0;

        std::uint64_t Frames() const {
            return channels > 0 ? dataBytes / (2 * static_cast<std::uint64_t>(channels)) : 0;
        }
    };

    // Empty, with `error` saying why, for anything but a well-formed 16-bit PCM file.
    static std::optional<PcmSound> Decode(std::span<const std::uint8_t> bytes, std::string& error);
    // The same checks as Decode, without reading the samples.
    static std::optional<Layout> ReadLayout(const std::filesystem::path& file, std::string& error);
    static std::vector<std::uint8_t> Encode(const PcmSound& sound);
};

}  // namespace tessera
