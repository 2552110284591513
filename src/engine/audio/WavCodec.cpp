/*
 * Reads and writes 16-bit PCM WAVE data. Decode and ReadLayout share Walk, which sees its input
 * only through a bounds-checked reader, so bytes in memory and files on disk pass the same tests.
 * Walk needs the fmt chunk before the data chunk, since the frame size depends on the channel
 * count, and it ends at the first data chunk. A failure gives an empty result and puts the reason
 * in `error`.
 */
#include "engine/audio/WavCodec.h"

#include "engine/runtime/FileReader.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <functional>

namespace tessera {

namespace {
constexpr std::uint16_t kPcmFormat = 1;
constexpr int kMaxChannels = 8;
constexpr int kMaxSampleRate = 384000;

// Assembles little-endian bytes whatever the host's byte order; the caller guarantees four bytes
// at `at`. The bytes 44 AC 00 00 give 0xAC44, or 44100.
std::uint32_t Read32(std::span<const std::uint8_t> bytes, std::size_t at) {
    return static_cast<std::uint32_t>(bytes[at]) | static_cast<std::uint32_t>(bytes[at + 1]) << 8 |
           static_cast<std::uint32_t>(bytes[at + 2]) << 16 |
           static_cast<std::uint32_t>(bytes[at + 3]) << 24;
}

std::uint16_t Read16(std::span<const std::uint8_t> bytes, std::size_t at) {
    return static_cast<std::uint16_t>(bytes[at] | bytes[at + 1] << 8);
}

// Compares exactly four bytes without looking for a terminator, so the trailing space of "fmt "
// counts.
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
    for (int i = 0; i < 4; ++i) {
        out.push_back(static_cast<std::uint8_t>(tag[i]));
    }
}

struct Format {
    int channels = 0;
    int sampleRate = 0;
    int bitsPerSample = 0;
    int encoding = 0;
};

// Reads fields at fixed offsets and skips the byte rate and block size at 8 to 13. On failure
// `format` may already be partly filled, so the caller must not use it.
bool ReadFormat(std::span<const std::uint8_t> chunk, Format& format, std::string& error) {
    if (chunk.size() < 16) {
        error = "the fmt chunk is too short";
        return false;
    }
    format.encoding = Read16(chunk, 0);
    format.channels = Read16(chunk, 2);
    // Clamped while still unsigned: 0xFFFFFFFF cast directly would become negative, whereas here
    // it becomes 384001, which the range check below refuses as too high.
    format.sampleRate =
        static_cast<int>(std::min<std::uint32_t>(Read32(chunk, 4), kMaxSampleRate + 1));
    format.bitsPerSample = Read16(chunk, 14);
    if (format.encoding != kPcmFormat || format.bitsPerSample != 16) {
        error = "only 16-bit PCM is supported";
        return false;
    }
    // A count of at least one channel also keeps the frame size in Walk from being zero, which it
    // divides by.
    if (format.channels < 1 || format.channels > kMaxChannels || format.sampleRate < 1 ||
        format.sampleRate > kMaxSampleRate) {
        error = "the channel count or sample rate is out of range";
        return false;
    }
    return true;
}
// Reads `out.size()` bytes at `at`; false when they are not all there.
using ByteReader = std::function<bool(std::uint64_t at, std::span<std::uint8_t> out)>;

// The fmt chunk is 16 bytes, 40 at most with its extension; nothing past that is read.
constexpr std::size_t kLongestFormat = 64;

std::optional<WavCodec::Layout> Walk(std::uint64_t size, const ByteReader& read,
                                     std::string& error) {
    std::array<std::uint8_t, 12> head{};
    if (!read(0, head) || !HasTag(head, 0, "RIFF") || !HasTag(head, 8, "WAVE")) {
        error = "not a RIFF WAVE file";
        return std::nullopt;
    }
    Format format;
    bool haveFormat = false;
    std::uint64_t at = 12;
    std::array<std::uint8_t, 8> header{};
    // Offsets are 64-bit, so stepping over a chunk that declares nearly 4 GiB moves past the end
    // instead of wrapping back into the file.
    while (at + 8 <= size && read(at, header)) {
        const std::uint32_t declared = Read32(header, 4);
        // The loop condition keeps this subtraction from wrapping. In a 100-byte file, a header at
        // 36 declaring 1000 bytes leaves 100 - 36 - 8 = 56.
        const std::uint64_t chunkSize = std::min<std::uint64_t>(declared, size - at - 8);
        if (HasTag(header, 0, "fmt ")) {
            // The cap keeps a huge declared size from causing a huge allocation; ReadFormat needs
            // just the first 16 bytes.
            std::vector<std::uint8_t> body(std::min<std::uint64_t>(chunkSize, kLongestFormat));
            if (!read(at + 8, body)) {
                error = "the file cannot be read";
                return std::nullopt;
            }
            if (!ReadFormat(body, format, error)) {
                return std::nullopt;
            }
            haveFormat = true;
        } else if (HasTag(header, 0, "data")) {
            if (!haveFormat) {
                error = "the data chunk comes before the fmt chunk";
                return std::nullopt;
            }
            // Two bytes for each channel's sample. A stereo chunk of 10 bytes has 4-byte frames,
            // so 10 / 4 * 4 = 8 bytes are kept and the partial frame is dropped.
            const std::uint64_t frameBytes = 2 * static_cast<std::uint64_t>(format.channels);
            return WavCodec::Layout{format.sampleRate, format.channels, at + 8,
                                    chunkSize / frameBytes * frameBytes};
        }
        // Chunks are padded to an even size.
        at += 8 + static_cast<std::uint64_t>(declared) + (declared & 1u);
    }
    error = "the file has no data chunk";
    return std::nullopt;
}
}  // namespace

std::optional<PcmSound> WavCodec::Decode(std::span<const std::uint8_t> bytes, std::string& error) {
    const ByteReader read = [bytes](std::uint64_t at, std::span<std::uint8_t> out) {
        // Compared by subtraction because `at + out.size()` could wrap; the first test keeps the
        // subtraction itself from going below zero.
        if (at > bytes.size() || out.size() > bytes.size() - at) {
            return false;
        }
        std::memcpy(out.data(), bytes.data() + at, out.size());
        return true;
    };
    const std::optional<WavCodec::Layout> layout = Walk(bytes.size(), read, error);
    if (!layout) {
        return std::nullopt;
    }
    PcmSound sound{layout->sampleRate, layout->channels, {}};
    sound.samples.resize(layout->dataBytes / 2);
    // Walk has already cut the range to the bytes present and to whole frames, so it fits inside
    // `bytes` and its length is even.
    const std::span<const std::uint8_t> data = bytes.subspan(layout->dataOffset, layout->dataBytes);
    for (std::size_t i = 0; i < sound.samples.size(); ++i) {
        // The cast restores the sign: the bytes FE FF read as 65534 and become -2.
        sound.samples[i] = static_cast<std::int16_t>(Read16(data, 2 * i));
    }
    return sound;
}

std::optional<WavCodec::Layout> WavCodec::ReadLayout(const std::filesystem::path& file,
                                                     std::string& error) {
    const std::optional<FileReader::Opened> opened = FileReader::Open(file, error);
    if (!opened) {
        return std::nullopt;
    }
    const std::uint64_t size = opened->Size();
    // Holds `opened` by reference, which is enough because the reader is used just within the Walk
    // call below.
    const ByteReader read = [&opened, size](std::uint64_t at, std::span<std::uint8_t> out) {
        return at <= size && out.size() <= size - at && opened->ReadAt(at, out);
    };
    return Walk(size, read, error);
}

std::vector<std::uint8_t> WavCodec::Encode(const PcmSound& sound) {
    const auto dataBytes = static_cast<std::uint32_t>(sound.samples.size() * 2);
    const auto channels = static_cast<std::uint16_t>(sound.channels);
    std::vector<std::uint8_t> out;
    out.reserve(44 + dataBytes);
    WriteTag(out, "RIFF");
    // The RIFF size leaves out its own tag and size field, 8 of the 44 header bytes. For 100
    // stereo frames, dataBytes is 400 and this is 436.
    Write32(out, 36 + dataBytes);
    WriteTag(out, "WAVE");
    WriteTag(out, "fmt ");
    Write32(out, 16);
    Write16(out, kPcmFormat);
    Write16(out, channels);
    Write32(out, static_cast<std::uint32_t>(sound.sampleRate));
    // Bytes per second, then bytes per frame: 44100 Hz stereo gives 176400 and 4.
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
