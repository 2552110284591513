#include "engine/audio/AudioDevice.h"

#include "engine/audio/HeadlessAudioBackend.h"

namespace tessera {

namespace {
std::unique_ptr<AudioBackend>& Installed() {
    static std::unique_ptr<AudioBackend> backend = std::make_unique<HeadlessAudioBackend>();
    return backend;
}
}  // namespace

AudioBackend& AudioDevice::Backend() {
    return *Installed();
}

void AudioDevice::Install(std::unique_ptr<AudioBackend> backend) {
    if (backend) {
        Installed() = std::move(backend);
    }
}

void AudioDevice::Reset() {
    Installed() = std::make_unique<HeadlessAudioBackend>();
}

}  // namespace tessera
