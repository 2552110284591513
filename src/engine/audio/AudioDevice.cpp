/*
 * Holds one backend and one pause flag in function-local statics, created on first use. The flag
 * is kept apart from the backend so that Install can pass it on to a replacement.
 */
#include "engine/audio/AudioDevice.h"

#include "engine/audio/HeadlessAudioBackend.h"

namespace tessera {

namespace {
std::unique_ptr<AudioBackend>& Installed() {
    static std::unique_ptr<AudioBackend> backend = std::make_unique<HeadlessAudioBackend>();
    return backend;
}

bool& Paused() {
    static bool paused = false;
    return paused;
}
}  // namespace

AudioBackend& AudioDevice::Backend() {
    return *Installed();
}

void AudioDevice::Install(std::unique_ptr<AudioBackend> backend) {
    // Null leaves the current backend in place.
    if (backend) {
        Installed() = std::move(backend);
        Installed()->SetPaused(Paused());
    }
}

void AudioDevice::Reset() {
    Installed() = std::make_unique<HeadlessAudioBackend>();
    // The fresh backend starts unpaused, so the flag must agree.
    Paused() = false;
}

void AudioDevice::SetPaused(bool paused) {
    Paused() = paused;
    Installed()->SetPaused(paused);
}

}  // namespace tessera
