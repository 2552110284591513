#pragma once

#include <memory>

#include "engine/audio/AudioBackend.h"

namespace tessera {

// The backend every audio source plays through. Until a platform installs a mixer, sound goes to
// a headless backend, so audio code runs the same in tests, tools and without a device.
class AudioDevice {
public:
    static AudioBackend& Backend();
    // A backend installed while the application is paused starts paused.
    static void Install(std::unique_ptr<AudioBackend> backend);
    // Back to a fresh headless backend, not paused; the previous one is closed.
    static void Reset();

    // The platform's pause: sound holds while the application is in the background.
    static void SetPaused(bool paused);
};

}  // namespace tessera
