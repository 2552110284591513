#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/audio/PcmSound.h"
#include "engine/runtime/Asset.h"

namespace tessera {

// A sound as the resources hand it out for ".wav" paths: short ones decoded whole into memory,
// long ones (the music) streamed from their file as they play, holding no samples.
class AudioClip : public Asset {
public:
    // Above this much PCM a file streams. A minute of music is 2.6 MB at 22050 Hz mono and four
    // times that once a mixer has it at 44100 Hz stereo; the effects are a few hundred KB at most.
    // Only one stream plays at a time, so nothing that overlaps the music may be this long.
    static constexpr std::uint64_t kStreamAboveBytes = 1024 * 1024;

    AudioClip(std::string name, PcmSound sound)
        : Asset(std::move(name)), sound_(std::move(sound)), length_(sound_.Seconds()) {}

    // Null, logged, when the file cannot be read or decoded.
    static std::shared_ptr<AudioClip> LoadFile(const std::filesystem::path& file,
                                               const std::string& name);

    bool IsStreamed() const { return !streamFile_.empty(); }
    // Empty for a decoded clip.
    const std::filesystem::path& StreamFile() const { return streamFile_; }
    // No samples for a streamed clip.
    const PcmSound& Sound() const { return sound_; }
    // A mixer keeps the one copy of the samples it plays in the clip, in the device's format.
    // The length stays what it was.
    void ReplaceSound(PcmSound converted) { sound_ = std::move(converted); }
    // Seconds.
    double Length() const { return length_; }

private:
    AudioClip(std::string name, std::filesystem::path streamFile, double length)
        : Asset(std::move(name)), streamFile_(std::move(streamFile)), length_(length) {}

    PcmSound sound_;
    std::filesystem::path streamFile_;
    double length_ = 0;
};

}  // namespace tessera
