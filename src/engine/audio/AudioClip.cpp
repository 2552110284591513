/*
 * Turns a WAV file into a clip in two steps. LoadFile first reads the layout, and the size of the
 * PCM data decides whether the clip only remembers its path and length or has its samples decoded
 * now. Failures are logged where they occur and come back as null.
 */
#include "engine/audio/AudioClip.h"

#include <optional>

#include "engine/audio/WavCodec.h"
#include "engine/runtime/FileReader.h"
#include "engine/runtime/Log.h"

namespace tessera {

namespace {
std::shared_ptr<AudioClip> Decoded(const std::filesystem::path& file, const std::string& name) {
    std::string error;
    const std::optional<std::string> bytes =
        FileReader::ReadAll(file, FileReader::kMaxDataBytes, error);
    if (!bytes) {
        Log::Error("[AudioClip] Could not read " + file.string() + ": " + error);
        return nullptr;
    }
    std::optional<PcmSound> sound = WavCodec::Decode(
        {reinterpret_cast<const std::uint8_t*>(bytes->data()), bytes->size()}, error);
    if (!sound) {
        Log::Error("[AudioClip] Could not decode " + file.string() + ": " + error);
        return nullptr;
    }
    return std::make_shared<AudioClip>(name, std::move(*sound));
}

std::optional<WavCodec::Layout> Layout(const std::filesystem::path& file) {
    std::string error;
    std::optional<WavCodec::Layout> layout = WavCodec::ReadLayout(file, error);
    if (!layout) {
        Log::Error("[AudioClip] Could not decode " + file.string() + ": " + error);
    }
    return layout;
}

// Length comes from the layout alone, without decoding: 44,100 frames at 22,050 Hz last 2 seconds.
double Seconds(const WavCodec::Layout& layout) {
    return static_cast<double>(layout.Frames()) / layout.sampleRate;
}
}  // namespace

std::shared_ptr<AudioClip> AudioClip::LoadFile(const std::filesystem::path& file,
                                               const std::string& name) {
    const std::optional<WavCodec::Layout> layout = Layout(file);
    if (!layout) {
        return nullptr;
    }
    // Exactly 1,048,576 bytes still decode; one byte more streams. For 16-bit mono at 22,050 Hz
    // the limit is near 24 seconds.
    if (layout->dataBytes > kStreamAboveBytes) {
        // Uses new because make_shared cannot reach the private constructor.
        return std::shared_ptr<AudioClip>(new AudioClip(name, file, Seconds(*layout)));
    }
    return Decoded(file, name);
}

}  // namespace tessera
