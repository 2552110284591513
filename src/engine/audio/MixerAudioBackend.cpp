#include "engine/audio/MixerAudioBackend.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioClip.h"
#include "engine/audio/WavCodec.h"
#include "engine/runtime/Log.h"

namespace tessera {

namespace {
constexpr int kFrequency = 44100;
constexpr int kChannels = 32;
constexpr int kBufferFrames = 1024;

int MixerVolume(float volume) {
    return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}
}  // namespace

std::unique_ptr<MixerAudioBackend> MixerAudioBackend::Open() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Warning(std::string("[Audio] No audio device, the game plays silently: ") +
                     SDL_GetError());
        return nullptr;
    }
    if (Mix_OpenAudio(kFrequency, AUDIO_S16SYS, 2, kBufferFrames) != 0) {
        Log::Warning(std::string("[Audio] The mixer could not open, the game plays silently: ") +
                     Mix_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    return std::unique_ptr<MixerAudioBackend>(new MixerAudioBackend());
}

MixerAudioBackend::MixerAudioBackend()
    : channelOwners_(static_cast<std::size_t>(Mix_AllocateChannels(kChannels)), 0) {}

MixerAudioBackend::~MixerAudioBackend() {
    Mix_HaltChannel(-1);
    for (auto& [clip, converted] : chunks_) {
        Mix_FreeChunk(converted.chunk);
    }
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

VoiceId MixerAudioBackend::Start(const std::shared_ptr<const AudioClip>& clip, bool loop,
                                 float volume) {
    Mix_Chunk* chunk = clip && clip->Length() > 0 ? ChunkFor(clip) : nullptr;
    if (!chunk) {
        return 0;
    }
    const int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    if (channel < 0 || channel >= static_cast<int>(channelOwners_.size())) {
        // Every channel is busy: the sound is dropped, as a mixer does.
        return 0;
    }
    Mix_Volume(channel, MixerVolume(volume));
    const VoiceId id = nextId_++;
    std::erase_if(voices_,
                  [channel](const auto& entry) { return entry.second.channel == channel; });
    voices_[id] = {channel, clip->Length(), loop, SDL_GetTicks64()};
    channelOwners_[static_cast<std::size_t>(channel)] = id;
    return id;
}

void MixerAudioBackend::Stop(VoiceId voice) {
    if (const int channel = ChannelOf(voice); channel >= 0) {
        Mix_HaltChannel(channel);
        channelOwners_[static_cast<std::size_t>(channel)] = 0;
    }
    voices_.erase(voice);
}

bool MixerAudioBackend::IsPlaying(VoiceId voice) const {
    const int channel = ChannelOf(voice);
    return channel >= 0 && Mix_Playing(channel) != 0;
}

double MixerAudioBackend::Position(VoiceId voice) const {
    if (!IsPlaying(voice)) {
        return 0;
    }
    const Voice& playing = voices_.at(voice);
    const double elapsed = static_cast<double>(SDL_GetTicks64() - playing.startedAtMs) / 1000.0;
    return playing.loop ? std::fmod(elapsed, playing.length) : std::min(elapsed, playing.length);
}

void MixerAudioBackend::SetVolume(VoiceId voice, float volume) {
    if (const int channel = ChannelOf(voice); channel >= 0) {
        Mix_Volume(channel, MixerVolume(volume));
    }
}

int MixerAudioBackend::ChannelOf(VoiceId voice) const {
    const auto it = voices_.find(voice);
    if (it == voices_.end()) {
        return -1;
    }
    const int channel = it->second.channel;
    return channelOwners_[static_cast<std::size_t>(channel)] == voice ? channel : -1;
}

Mix_Chunk* MixerAudioBackend::ChunkFor(const std::shared_ptr<const AudioClip>& clip) {
    FreeUnusedChunks();
    if (const auto it = chunks_.find(clip.get());
        it != chunks_.end() && !it->second.clip.expired()) {
        return it->second.chunk;
    }
    // A clip that is gone may have left its chunk under the same address.
    FreeChunk(clip.get());
    // The mixer converts to the device's rate and channels as it reads a WAV.
    const std::vector<std::uint8_t> wav = WavCodec::Encode(clip->Sound());
    Mix_Chunk* chunk =
        Mix_LoadWAV_RW(SDL_RWFromConstMem(wav.data(), static_cast<int>(wav.size())), 1);
    if (!chunk) {
        Log::Error("[Audio] The mixer could not take the clip " + clip->Name() + ": " +
                   Mix_GetError());
        return nullptr;
    }
    chunks_[clip.get()] = {clip, chunk};
    return chunk;
}

bool MixerAudioBackend::IsChunkPlaying(const Mix_Chunk* chunk) const {
    for (int channel = 0; channel < static_cast<int>(channelOwners_.size()); ++channel) {
        if (Mix_Playing(channel) != 0 && Mix_GetChunk(channel) == chunk) {
            return true;
        }
    }
    return false;
}

void MixerAudioBackend::FreeUnusedChunks() {
    for (auto it = chunks_.begin(); it != chunks_.end();) {
        if (it->second.clip.expired() && !IsChunkPlaying(it->second.chunk)) {
            Mix_FreeChunk(it->second.chunk);
            it = chunks_.erase(it);
        } else {
            ++it;
        }
    }
}

void MixerAudioBackend::FreeChunk(const AudioClip* clip) {
    const auto it = chunks_.find(clip);
    if (it == chunks_.end()) {
        return;
    }
    for (int channel = 0; channel < static_cast<int>(channelOwners_.size()); ++channel) {
        if (Mix_GetChunk(channel) == it->second.chunk) {
            Mix_HaltChannel(channel);
        }
    }
    Mix_FreeChunk(it->second.chunk);
    chunks_.erase(it);
}

}  // namespace tessera
