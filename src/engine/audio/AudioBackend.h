#pragma once

#include <cstdint>
#include <memory>

namespace tessera {

class AudioClip;

// Names one playback of a clip; 0 names none. Ids are never reused, so a stale id reads as
// stopped instead of reaching a later sound.
using VoiceId = std::uint64_t;

// Where sound goes: a mixer on a real device, or the headless backend that plays in frame time.
// A streamed clip plays on the one music stream there is: starting another streamed clip stops
// the first, which then reads as stopped.
class AudioBackend {
public:
    virtual ~AudioBackend() = default;

    // From the clip's start; 0 when it cannot play. A voice started while paused waits for the
    // resume.
    virtual VoiceId Start(const std::shared_ptr<AudioClip>& clip, bool loop, float volume) = 0;
    virtual void Stop(VoiceId voice) = 0;
    virtual bool IsPlaying(VoiceId voice) const = 0;
    // Seconds into the clip; 0 for a voice that is not playing.
    virtual double Position(VoiceId voice) const = 0;
    // 0..1.
    virtual void SetVolume(VoiceId voice, float volume) = 0;
    // Every voice holds where it is while paused and still counts as playing.
    virtual void SetPaused(bool paused) = 0;
};

}  // namespace tessera
