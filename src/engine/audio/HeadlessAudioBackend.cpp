/*
 * Simulates playback with records and clocks. Nothing advances a voice: each query works out its
 * elapsed time from Time::TimeSinceStart and compares it with the clip's length. A voice that ran
 * out stays in the list until the next Start drops it, so queries test Finished as well as Find.
 */
#include "engine/audio/HeadlessAudioBackend.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"
#include "engine/runtime/Time.h"

namespace tessera {

HeadlessAudioBackend* HeadlessAudioBackend::Current() {
    return dynamic_cast<HeadlessAudioBackend*>(&AudioDevice::Backend());
}

VoiceId HeadlessAudioBackend::Start(const std::shared_ptr<AudioClip>& clip, bool loop,
                                    float volume) {
    // Refusing a length of 0 also keeps Position from taking a remainder by zero.
    if (!clip || clip->Length() <= 0) {
        return 0;
    }
    DropFinished();
    if (clip->IsStreamed()) {
        // Makes room for the new stream; decoded clips keep playing.
        std::erase_if(voices_, [](const Voice& v) { return v.clip->IsStreamed(); });
    }
    // The clock is told about the pause, so a voice started while paused begins on hold.
    voices_.push_back({nextId_, clip, loop, std::clamp(volume, 0.0f, 1.0f),
                       PlaybackClock(Time::TimeSinceStart(), paused_)});
    return nextId_++;
}

void HeadlessAudioBackend::Stop(VoiceId voice) {
    std::erase_if(voices_, [voice](const Voice& v) { return v.id == voice; });
}

bool HeadlessAudioBackend::IsPlaying(VoiceId voice) const {
    const Voice* found = Find(voice);
    return found && !Finished(*found);
}

double HeadlessAudioBackend::Position(VoiceId voice) const {
    const Voice* found = Find(voice);
    if (!found || Finished(*found)) {
        return 0;
    }
    const double elapsed = Elapsed(*found);
    // A looping clip of 0.5 s reads 0.2 after 1.2 s.
    return found->loop ? std::fmod(elapsed, found->clip->Length()) : elapsed;
}

void HeadlessAudioBackend::SetVolume(VoiceId voice, float volume) {
    for (Voice& v : voices_) {
        if (v.id == voice) {
            v.volume = std::clamp(volume, 0.0f, 1.0f);
        }
    }
}

void HeadlessAudioBackend::SetPaused(bool paused) {
    // Kept for voices that start later; the loop below handles those already in the list.
    paused_ = paused;
    const double now = Time::TimeSinceStart();
    for (Voice& voice : voices_) {
        paused ? voice.clock.Pause(now) : voice.clock.Resume(now);
    }
}

std::vector<HeadlessAudioBackend::PlayingVoice> HeadlessAudioBackend::Playing() const {
    std::vector<PlayingVoice> playing;
    for (const Voice& voice : voices_) {
        if (!Finished(voice)) {
            playing.push_back({voice.id, voice.clip->Name(), voice.loop, voice.volume,
                               Position(voice.id), voice.clip->IsStreamed()});
        }
    }
    return playing;
}

// The pointer leads into voices_ and holds only until that list changes.
const HeadlessAudioBackend::Voice* HeadlessAudioBackend::Find(VoiceId voice) const {
    const auto it = std::find_if(voices_.begin(), voices_.end(),
                                 [voice](const Voice& v) { return v.id == voice; });
    return it == voices_.end() ? nullptr : &*it;
}

bool HeadlessAudioBackend::Finished(const Voice& voice) const {
    // A loop never finishes; a clip of 0.5 s is finished at exactly 0.5 s elapsed.
    return !voice.loop && Elapsed(voice) >= voice.clip->Length();
}

double HeadlessAudioBackend::Elapsed(const Voice& voice) const {
    return voice.clock.Elapsed(Time::TimeSinceStart());
}

void HeadlessAudioBackend::DropFinished() {
    std::erase_if(voices_, [this](const Voice& v) { return Finished(v); });
}

}  // namespace tessera
