#pragma once

#include <memory>
#include <optional>

#include "engine/audio/AudioBackend.h"
#include "engine/runtime/Component.h"

namespace tessera {

class AudioClip;

// Plays one clip on its object, now or after a delay. While a delayed start waits the source
// reports that it is not playing, as a platform source does; IsWaitingToStart tells the two apart.
class AudioSource : public Component {
public:
    std::shared_ptr<AudioClip> clip;
    bool loop = false;

    float Volume() const { return volume_; }
    // 0..1; a playing clip follows at once.
    void SetVolume(float volume);

    // From the clip's start; a source without a clip stays silent.
    void Play();
    // 0 or less plays now.
    void PlayDelayed(float seconds);
    void Stop();

    bool IsPlaying() const;
    bool IsWaitingToStart() const { return startAt_.has_value(); }
    // Seconds into the clip.
    double PlaybackPosition() const;

protected:
    void OnUpdate() override;
    void OnDestroy() override;

private:
    VoiceId voice_ = 0;
    float volume_ = 1;
    // In the frame loop's time since start.
    std::optional<double> startAt_;
};

}  // namespace tessera
