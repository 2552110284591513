#pragma once

#include <memory>

#include "engine/audio/AudioBackend.h"

namespace tessera {

// The backend every audio source plays through. Until a platform installs a mixer, sound goes to
// a headless backend, so audio code runs the same in tests, tools and without a device.
class AudioDevice {
public:
    static AudioBackend& Backend();
    static void Install(std::unique_ptr<AudioBackend> backend);
    // Back to a fresh headless backend; the previous one is closed.
    static void Reset();
};

}  // namespace tessera
