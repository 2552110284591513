#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/PlaybackClock.h"

struct Mix_Chunk;
struct _Mix_Music;

namespace tessera {

// Sound on the device through SDL_mixer. A decoded clip is converted to the device's format once,
// when it first plays, and the converted samples replace the clip's own, so one copy is kept: the
// mixer's chunk reads them where they lie, and the backend holds the clip while its chunk lives.
// Each voice of a decoded clip takes a mixer channel. A streamed clip plays on the mixer's one
// music stream, read from its file as it goes; a second streamed clip replaces the first.
class MixerAudioBackend final : public AudioBackend {
public:
    // Null, logged, when the device cannot be opened; the caller keeps the headless backend.
    static std::unique_ptr<MixerAudioBackend> Open();
    MixerAudioBackend(const MixerAudioBackend&) = delete;
    MixerAudioBackend& operator=(const MixerAudioBackend&) = delete;
    ~MixerAudioBackend() override;

    VoiceId Start(const std::shared_ptr<AudioClip>& clip, bool loop, float volume) override;
    void Stop(VoiceId voice) override;
    bool IsPlaying(VoiceId voice) const override;
    double Position(VoiceId voice) const override;
    void SetVolume(VoiceId voice, float volume) override;
    void SetPaused(bool paused) override;

private:
    struct Converted {
        std::shared_ptr<AudioClip> clip;
        Mix_Chunk* chunk = nullptr;
    };
    struct Voice {
        int channel = -1;
        double length = 0;
        bool loop = false;
        PlaybackClock clock;
    };
    struct Stream {
        VoiceId voice = 0;
        _Mix_Music* music = nullptr;
        double length = 0;
        bool loop = false;
        PlaybackClock clock;
    };

    MixerAudioBackend();
    VoiceId StartChannel(const std::shared_ptr<AudioClip>& clip, bool loop, float volume);
    VoiceId StartStream(const std::shared_ptr<AudioClip>& clip, bool loop, float volume);
    void CloseStream();
    Mix_Chunk* ChunkFor(const std::shared_ptr<AudioClip>& clip);
    // Chunks of clips nothing else holds, once no channel plays them.
    void FreeUnusedChunks();
    bool IsChunkPlaying(const Mix_Chunk* chunk) const;
    // The voice's channel while it still belongs to it, else -1.
    int ChannelOf(VoiceId voice) const;
    bool IsStream(VoiceId voice) const;

    std::map<const AudioClip*, Converted> chunks_;
    std::map<VoiceId, Voice> voices_;
    std::vector<VoiceId> channelOwners_;
    std::optional<Stream> stream_;
    VoiceId nextId_ = 1;
    bool paused_ = false;
};

}  // namespace tessera
