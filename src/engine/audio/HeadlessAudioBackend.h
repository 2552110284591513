#pragma once

#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/PlaybackClock.h"

namespace tessera {

// Plays without a device: a voice runs in the frame loop's time, so a clip of 0.5 s stops playing
// once half a second of frames has passed, the same on every run. Tests read what is playing.
// A streamed clip is played from its length alone; no sample of it is read.
class HeadlessAudioBackend final : public AudioBackend {
public:
    struct PlayingVoice {
        VoiceId id = 0;
        std::string clip;
        bool loop = false;
        float volume = 1;
        double position = 0;
        bool streamed = false;
    };

    // The backend in use, or null when it is not a headless one.
    static HeadlessAudioBackend* Current();

    VoiceId Start(const std::shared_ptr<AudioClip>& clip, bool loop, float volume) override;
    void Stop(VoiceId voice) override;
    bool IsPlaying(VoiceId voice) const override;
    double Position(VoiceId voice) const override;
    void SetVolume(VoiceId voice, float volume) override;
    void SetPaused(bool paused) override;

    bool IsPaused() const { return paused_; }
    // In the order they started.
    std::vector<PlayingVoice> Playing() const;

private:
    struct Voice {
        VoiceId id = 0;
        std::shared_ptr<const AudioClip> clip;
        bool loop = false;
        float volume = 1;
        PlaybackClock clock;
    };

    const Voice* Find(VoiceId voice) const;
    bool Finished(const Voice& voice) const;
    double Elapsed(const Voice& voice) const;
    void DropFinished();

    std::vector<Voice> voices_;
    VoiceId nextId_ = 1;
    bool paused_ = false;
};

}  // namespace tessera
