#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "engine/audio/AudioBackend.h"

struct Mix_Chunk;

namespace tessera {

// Sound on the device through SDL_mixer: each voice takes a mixer channel, each clip is
// converted to the device's format once, when it first plays.
class MixerAudioBackend final : public AudioBackend {
public:
    // Null, logged, when the device cannot be opened; the caller keeps the headless backend.
    static std::unique_ptr<MixerAudioBackend> Open();
    MixerAudioBackend(const MixerAudioBackend&) = delete;
    MixerAudioBackend& operator=(const MixerAudioBackend&) = delete;
    ~MixerAudioBackend() override;

    VoiceId Start(const std::shared_ptr<const AudioClip>& clip, bool loop, float volume) override;
    void Stop(VoiceId voice) override;
    bool IsPlaying(VoiceId voice) const override;
    double Position(VoiceId voice) const override;
    void SetVolume(VoiceId voice, float volume) override;

private:
    struct Converted {
        std::weak_ptr<const AudioClip> clip;
        Mix_Chunk* chunk = nullptr;
    };
    struct Voice {
        int channel = -1;
        double length = 0;
        bool loop = false;
        std::uint64_t startedAtMs = 0;
    };

    MixerAudioBackend();
    Mix_Chunk* ChunkFor(const std::shared_ptr<const AudioClip>& clip);
    // Chunks of clips that are gone, once no channel plays them.
    void FreeUnusedChunks();
    void FreeChunk(const AudioClip* clip);
    bool IsChunkPlaying(const Mix_Chunk* chunk) const;
    // The voice's channel while it still belongs to it, else -1.
    int ChannelOf(VoiceId voice) const;

    std::map<const AudioClip*, Converted> chunks_;
    std::map<VoiceId, Voice> voices_;
    std::vector<VoiceId> channelOwners_;
    VoiceId nextId_ = 1;
};

}  // namespace tessera
