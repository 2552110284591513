#include "engine/audio/WavCodec.h"

#include <algorithm>
#include <cstring>

namespace tessera {

namespace {
constexpr std::uint16_t kPcmFormat = 1;
constexpr int kMaxChannels = 8;
constexpr int kMaxSampleRate = 384000;

std::uint32_t Read32(std::span<const std::uint8_t> bytes, std::size_t at) {
    return static_cast<std::uint32_t>(bytes[at]) | static_cast<std::uint32_t>(bytes[at + 1]) << 8 |
           static_cast<std::uint32_t>(bytes[at + 2]) << 16 |
           static_cast<std::uint32_t>(bytes[at + 3]) << 24;
}

std::uint16_t Read16(std::span<const std::uint8_t> bytes, std::size_t at) {
    return static_cast<std::uint16_t>(bytes[at] | bytes[at + 1] << 8);
}

bool HasTag(std::span<const std::uint8_t> bytes, std::size_t at, const char* tag) {
    return std::memcmp(bytes.data() + at, tag, 4) == 0;
}

void Write32(std::vector<std::uint8_t>& out, std::uint32_t value) {
    for (int shift = 0; shift < 32; shift += 8) {
        out.push_back(static_cast<std::uint8_t>(value >> shift));
    }
}

void Write16(std::vector<std::uint8_t>& out, std::uint16_t value) {
    out.push_back(static_cast<std::uint8_t>(value));
    out.push_back(static_cast<std::uint8_t>(value >> 8));
}

void WriteTag(std::vector<std::uint8_t>& out, const char* tag) {
    out.insert(out.end(), tag, tag + 4);
}

struct Format {
    int channels = 0;
    int sampleRate = 0;
    int bitsPerSample = 0;
    int encoding = 0;
};

bool ReadFormat(std::span<const std::uint8_t> chunk, Format& format, std::string& error) {
    if (chunk.size() < 16) {
        error = "the fmt chunk is too short";
        return false;
    }
    format.encoding = Read16(chunk, 0);
    format.channels = Read16(chunk, 2);
    format.sampleRate =
        static_cast<int>(std::min<std::uint32_t>(Read32(chunk, 4), kMaxSampleRate + 1));
    format.bitsPerSample = Read16(chunk, 14);
    if (format.encoding != kPcmFormat || format.bitsPerSample != 16) {
        error = "only 16-bit PCM is supported";
        return false;
    }
    if (format.channels < 1 || format.channels > kMaxChannels || format.sampleRate < 1 ||
        format.sampleRate > kMaxSampleRate) {
        error = "the channel count or sample rate is out of range";
        return false;
    }
    return true;
}
}  // namespace

std::optional<PcmSound> WavCodec::Decode(std::span<const std::uint8_t> bytes, std::string& error) {
    if (bytes.size() < 12 || !HasTag(bytes, 0, "RIFF") || !HasTag(bytes, 8, "WAVE")) {
        error = "not a RIFF WAVE file";
        return std::nullopt;
    }
    Format format;
    bool haveFormat = false;
    std::size_t at = 12;
    while (at + 8 <= bytes.size()) {
        const std::uint32_t declared = Read32(bytes, at + 4);
        const std::size_t size = std::min<std::size_t>(declared, bytes.size() - at - 8);
        const std::span<const std::uint8_t> chunk = bytes.subspan(at + 8, size);
        if (HasTag(bytes, at, "fmt ")) {
            if (!ReadFormat(chunk, format, error)) {
                return std::nullopt;
            }
            haveFormat = true;
        } else if (HasTag(bytes, at, "data")) {
            if (!haveFormat) {
                error = "the data chunk comes before the fmt chunk";
                return std::nullopt;
            }
            PcmSound sound{format.sampleRate, format.channels, {}};
            const std::size_t frameBytes = 2 * static_cast<std::size_t>(format.channels);
            sound.samples.resize(chunk.size() / frameBytes * format.channels);
            for (std::size_t i = 0; i < sound.samples.size(); ++i) {
                sound.samples[i] = static_cast<std::int16_t>(Read16(chunk, 2 * i));
            }
            return sound;
        }
        // Chunks are padded to an even size.
        at += 8 + static_cast<std::size_t>(declared) + (declared & 1u);
    }
    error = "the file has no data chunk";
    return std::nullopt;
}

std::vector<std::uint8_t> WavCodec::Encode(const PcmSound& sound) {
    const auto dataBytes = static_cast<std::uint32_t>(sound.samples.size() * 2);
    const auto channels = static_cast<std::uint16_t>(sound.channels);
    std::vector<std::uint8_t> out;
    out.reserve(44 + dataBytes);
    WriteTag(out, "RIFF");
    Write32(out, 36 + dataBytes);
    WriteTag(out, "WAVE");
    WriteTag(out, "fmt ");
    Write32(out, 16);
    Write16(out, kPcmFormat);
    Write16(out, channels);
    Write32(out, static_cast<std::uint32_t>(sound.sampleRate));
    Write32(out, static_cast<std::uint32_t>(sound.sampleRate) * channels * 2);
    Write16(out, static_cast<std::uint16_t>(channels * 2));
    Write16(out, 16);
    WriteTag(out, "data");
    Write32(out, dataBytes);
    for (const std::int16_t sample : sound.samples) {
        Write16(out, static_cast<std::uint16_t>(sample));
    }
    return out;
}

}  // namespace tessera
