#include "engine/audio/AudioClip.h"

#include "engine/audio/WavCodec.h"
#include "engine/runtime/FileReader.h"
#include "engine/runtime/Log.h"

namespace tessera {

std::shared_ptr<AudioClip> AudioClip::LoadFile(const std::filesystem::path& file,
                                               const std::string& name) {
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

}  // namespace tessera
