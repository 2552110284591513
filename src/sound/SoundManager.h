#pragma once

#include <string>

#include "core/SingletonComponent.h"

namespace tessera {

// Plays the game's sounds by id. For now it has no sounds of its own: every request is only
// noted in the log at debug level, so callers already ask for the right sound at the right time.
class SoundManager : public SingletonComponent<SoundManager> {
public:
    // A one-shot sound, now.
    void Play(const std::string& id);
    // `delay` in seconds; 0 plays now.
    void Play(const std::string& id, bool loop, float delay);
};

}  // namespace tessera
