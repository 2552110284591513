#include "sound/SoundManager.h"

#include "engine/runtime/Log.h"

namespace tessera {

void SoundManager::Play(const std::string& id) {
    Play(id, false, 0.0f);
}

void SoundManager::Play(const std::string& id, bool, float) {
    Log::Debug("[SoundManager] Play " + id);
}

}  // namespace tessera
