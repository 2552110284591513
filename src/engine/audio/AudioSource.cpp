/*
 * Drives one voice of the current backend. A source has either a voice or a pending start time,
 * never both, because Play and PlayDelayed go through Stop, which clears the two. OnUpdate turns a
 * due start time into Play.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"
#include "engine/runtime/Time.h"

namespace tessera {

void AudioSource::SetVolume(float volume) {
    volume_ = std::clamp(volume, 0.0f, 1.0f);
    // Without a voice the volume is only stored, and the next Play passes it on.
    if (voice_) {
        AudioDevice::Backend().SetVolume(voice_, volume_);
    }
}

void AudioSource::Play() {
    Stop();
    voice_ = AudioDevice::Backend().Start(clip, loop, volume_);
}

void AudioSource::PlayDelayed(float seconds) {
    if (seconds <= 0) {
        Play();
        return;
    }
    Stop();
    startAt_ = Time::TimeSinceStart() + seconds;
}

void AudioSource::Stop() {
    startAt_.reset();
    if (voice_) {
        AudioDevice::Backend().Stop(voice_);
        voice_ = 0;
    }
}

bool AudioSource::IsPlaying() const {
    // A clip that ran out leaves its id in voice_, so the backend has to be asked.
    return voice_ && AudioDevice::Backend().IsPlaying(voice_);
}

double AudioSource::PlaybackPosition() const {
    return voice_ ? AudioDevice::Backend().Position(voice_) : 0.0;
}

void AudioSource::OnUpdate() {
    // A frame time in float steps lands a hair short of the start now and then.
    constexpr double kTolerance = 1e-6;
    if (startAt_ && Time::TimeSinceStart() + kTolerance >= *startAt_) {
        // Play clears startAt_ through Stop, so a delayed start fires once.
        Play();
    }
}

void AudioSource::OnDestroy() {
    Stop();
}

}  // namespace tessera
