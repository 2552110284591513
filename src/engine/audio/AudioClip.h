#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "engine/audio/PcmSound.h"
#include "engine/runtime/Asset.h"

namespace tessera {

// A sound loaded whole into memory, as the resources hand it out for ".wav" paths.
class AudioClip : public Asset {
public:
    AudioClip(std::string name, PcmSound sound)
        : Asset(std::move(name)), sound_(std::move(sound)) {}

    // Null, logged, when the file cannot be read or decoded.
    static std::shared_ptr<AudioClip> LoadFile(const std::filesystem::path& file,
                                               const std::string& name);

    const PcmSound& Sound() const { return sound_; }
    // Seconds.
    double Length() const { return sound_.Seconds(); }

private:
    PcmSound sound_;
};

}  // namespace tessera
