#include "engine/audio/AudioAssetLoaders.h"

#include "engine/audio/AudioClip.h"
#include "engine/runtime/Resources.h"

namespace tessera {

// Registers a loader that passes the path and name to AudioClip::LoadFile; a null from there is
// returned unchanged.
void AudioAssetLoaders::Register() {
    Resources::RegisterLoader(
        ".wav",
        [](const std::filesystem::path& file, const std::string& name) -> std::shared_ptr<Asset> {
            return AudioClip::LoadFile(file, name);
        });
}

}  // namespace tessera
