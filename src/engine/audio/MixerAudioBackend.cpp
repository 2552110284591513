/*
 * Plays sound through SDL_mixer: decoded clips as chunks on channels, a streamed clip as the
 * mixer's single music. Start picks the path, and both draw ids from one counter. For channels,
 * voices_ maps an id to its channel and channelOwners_ maps the channel back; a voice counts only
 * while the two agree, so a stale id cannot touch a later sound. Chunks are cached per clip and
 * point straight into the clip's samples, so each entry also shares ownership of its clip.
 * Positions come from clocks that are paused and resumed together with the mixer.
 */
#include "engine/audio/MixerAudioBackend.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioClip.h"
#include "engine/runtime/Log.h"

namespace tessera {

namespace {
constexpr int kFrequency = 44100;
constexpr int kChannels = 32;
// At 44,100 Hz one buffer of 1024 frames lasts about 23 ms.
constexpr int kBufferFrames = 1024;

// Rounds to the mixer's integer scale, where MIX_MAX_VOLUME is 128: 0.5 becomes 64.
int MixerVolume(float volume) {
    return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

// Real time rather than frame time, since the device plays on while a frame is late.
double Now() {
    return static_cast<double>(SDL_GetTicks64()) / 1000.0;
}

// Five seconds into a clip of 2 s reads 1 when looping and 2 when not. The cap matters when the
// clock runs slightly past the end while the mixer still reports the channel as playing.
double PositionIn(double elapsed, double length, bool loop) {
    return loop ? std::fmod(elapsed, length) : std::min(elapsed, length);
}

// The clip's samples at the device's rate and channel count, converted as SDL_mixer converts a
// WAV it loads; empty when SDL cannot convert them.
std::optional<PcmSound> ToDeviceFormat(const PcmSound& sound, int rate, int channels) {
    SDL_AudioCVT cvt;
    // Only a negative result is a failure; 0 means that the formats already match.
    if (SDL_BuildAudioCVT(&cvt, AUDIO_S16SYS, static_cast<Uint8>(sound.channels), sound.sampleRate,
                          AUDIO_S16SYS, static_cast<Uint8>(channels), rate) < 0) {
        return std::nullopt;
    }
    // SDL counts bytes, the vector counts 16-bit samples. With 1,000 samples len is 2,000, and a
    // len_mult of 4 needs 8,000 bytes, so the buffer gets 4,000 samples.
    cvt.len = static_cast<int>(sound.samples.size() * sizeof(std::int16_t));
    // The conversion works in place in a buffer that holds its widest step.
    std::vector<std::int16_t> buffer(
        (static_cast<std::size_t>(cvt.len) * static_cast<std::size_t>(cvt.len_mult) + 1) / 2);
    std::copy(sound.samples.begin(), sound.samples.end(), buffer.begin());
    cvt.buf = reinterpret_cast<Uint8*>(buffer.data());
    if (SDL_ConvertAudio(&cvt) < 0) {
        return std::nullopt;
    }
    // len_cvt is the size of the result in bytes. The spare room is given back because the clip
    // keeps this buffer.
    buffer.resize(static_cast<std::size_t>(cvt.len_cvt) / sizeof(std::int16_t));
    buffer.shrink_to_fit();
    return PcmSound{rate, channels, std::move(buffer)};
}
}  // namespace

// Returns null when any step fails, after undoing the steps before it. AudioDevice::Install
// ignores null, so handing it a failed result keeps the backend already in use.
std::unique_ptr<MixerAudioBackend> MixerAudioBackend::Open() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Warning(std::string("[Audio] No audio device, the game plays silently: ") +
                     SDL_GetError());
        return nullptr;
    }
    if (Mix_OpenAudio(kFrequency, AUDIO_S16SYS, 2, kBufferFrames) != 0) {
        Log::Warning(std::string("[Audio] The mixer could not open, the game plays silently: ") +
                     Mix_GetError());
        // Balances the SDL_InitSubSystem above, which SDL counts per call.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    return std::unique_ptr<MixerAudioBackend>(new MixerAudioBackend());
}

// Sized by the number of channels the mixer reports, with 0 marking a channel without an owner.
MixerAudioBackend::MixerAudioBackend()
    : channelOwners_(static_cast<std::size_t>(Mix_AllocateChannels(kChannels)), 0) {}

MixerAudioBackend::~MixerAudioBackend() {
    // Playback stops before its data is freed, and the mixer closes only after its music and
    // chunks are gone.
    CloseStream();
    Mix_HaltChannel(-1);
    // The chunks read the clips' samples: they go first.
    for (auto& [clip, converted] : chunks_) {
        Mix_FreeChunk(converted.chunk);
    }
    chunks_.clear();
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

VoiceId MixerAudioBackend::Start(const std::shared_ptr<AudioClip>& clip, bool loop, float volume) {
    // A clip without length is refused, as PositionIn would otherwise take a remainder by zero for
    // a loop.
    if (!clip || clip->Length() <= 0) {
        return 0;
    }
    return clip->IsStreamed() ? StartStream(clip, loop, volume) : StartChannel(clip, loop, volume);
}

VoiceId MixerAudioBackend::StartChannel(const std::shared_ptr<AudioClip>& clip, bool loop,
                                        float volume) {
    Mix_Chunk* chunk = ChunkFor(clip);
    if (!chunk) {
        return 0;
    }
    // Channel -1 asks for a free one, and a loop count of -1 repeats for ever.
    const int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    if (channel < 0 || channel >= static_cast<int>(channelOwners_.size())) {
        // Every channel is busy: the sound is dropped, as a mixer does.
        return 0;
    }
    // Pausing all channels affects those playing at that moment, so a new sound needs its own
    // pause.
    if (paused_) {
        Mix_Pause(channel);
    }
    // A channel keeps the volume of its previous sound, so it is set on each start.
    Mix_Volume(channel, MixerVolume(volume));
    const VoiceId id = nextId_++;
    // The mixer handed out this channel again, so its earlier voice is over. Dropping that entry
    // leaves at most one voice per channel and keeps the map from growing.
    std::erase_if(voices_,
                  [channel](const auto& entry) { return entry.second.channel == channel; });
    voices_.emplace(id, Voice{channel, clip->Length(), loop, PlaybackClock(Now(), paused_)});
    channelOwners_[static_cast<std::size_t>(channel)] = id;
    return id;
}

VoiceId MixerAudioBackend::StartStream(const std::shared_ptr<AudioClip>& clip, bool loop,
                                       float volume) {
    // The old stream ends before the new one is opened, so it stays stopped even when the new file
    // fails.
    CloseStream();
    Mix_Music* music = Mix_LoadMUS(clip->StreamFile().string().c_str());
    if (!music) {
        Log::Error("[Audio] The mixer could not open the stream " + clip->Name() + ": " +
                   Mix_GetError());
        return 0;
    }
    // Set before playback, so the first samples already have this level.
    Mix_VolumeMusic(MixerVolume(volume));
    // -1 repeats for ever from the start; 0 plays it once.
    if (Mix_PlayMusic(music, loop ? -1 : 0) != 0) {
        Log::Error("[Audio] The mixer could not play the stream " + clip->Name() + ": " +
                   Mix_GetError());
        Mix_FreeMusic(music);
        return 0;
    }
    if (paused_) {
        Mix_PauseMusic();
    }
    // The id is used up only on success; the failure paths above leave nextId_ alone.
    stream_ = Stream{nextId_, music, clip->Length(), loop, PlaybackClock(Now(), paused_)};
    return nextId_++;
}

void MixerAudioBackend::CloseStream() {
    if (stream_) {
        // Halts it first.
        Mix_FreeMusic(stream_->music);
        // Clearing the record makes the old id read as stopped.
        stream_.reset();
    }
}

void MixerAudioBackend::Stop(VoiceId voice) {
    if (IsStream(voice)) {
        CloseStream();
        return;
    }
    // An id that no longer owns its channel gives -1, so stopping it cannot halt the sound now
    // playing there.
    if (const int channel = ChannelOf(voice); channel >= 0) {
        Mix_HaltChannel(channel);
        channelOwners_[static_cast<std::size_t>(channel)] = 0;
    }
    voices_.erase(voice);
}

// The mixer counts paused channels and music as playing, which is what the interface asks for.
bool MixerAudioBackend::IsPlaying(VoiceId voice) const {
    if (IsStream(voice)) {
        return Mix_PlayingMusic() != 0;
    }
    const int channel = ChannelOf(voice);
    return channel >= 0 && Mix_Playing(channel) != 0;
}

double MixerAudioBackend::Position(VoiceId voice) const {
    if (!IsPlaying(voice)) {
        return 0;
    }
    if (IsStream(voice)) {
        return PositionIn(stream_->clock.Elapsed(Now()), stream_->length, stream_->loop);
    }
    // IsPlaying has already found this voice through ChannelOf, so at() cannot throw.
    const Voice& playing = voices_.at(voice);
    return PositionIn(playing.clock.Elapsed(Now()), playing.length, playing.loop);
}

void MixerAudioBackend::SetVolume(VoiceId voice, float volume) {
    if (IsStream(voice)) {
        Mix_VolumeMusic(MixerVolume(volume));
    } else if (const int channel = ChannelOf(voice); channel >= 0) {
        Mix_Volume(channel, MixerVolume(volume));
    }
}

void MixerAudioBackend::SetPaused(bool paused) {
    if (paused == paused_) {
        return;
    }
    paused_ = paused;
    // One reading for all clocks, so voices keep their offsets to each other.
    const double now = Now();
    if (paused) {
        Mix_Pause(-1);
        Mix_PauseMusic();
    } else {
        Mix_Resume(-1);
        Mix_ResumeMusic();
    }
    // The clocks know nothing of the mixer's pause; left running, they would move positions on
    // during silence.
    for (auto& [id, voice] : voices_) {
        paused ? voice.clock.Pause(now) : voice.clock.Resume(now);
    }
    if (stream_) {
        paused ? stream_->clock.Pause(now) : stream_->clock.Resume(now);
    }
}

bool MixerAudioBackend::IsStream(VoiceId voice) const {
    return stream_ && voice != 0 && stream_->voice == voice;
}

// Gives -1 unless the channel still belongs to the voice. If voice 5 ended on channel 3 and voice
// 9 took it over, the owner is 9 and 5 finds nothing.
int MixerAudioBackend::ChannelOf(VoiceId voice) const {
    const auto it = voices_.find(voice);
    if (it == voices_.end()) {
        return -1;
    }
    const int channel = it->second.channel;
    return channelOwners_[static_cast<std::size_t>(channel)] == voice ? channel : -1;
}

// Returns the clip's cached chunk or makes one, converting the samples first if needed. The clip's
// address can serve as the key because the entry keeps the clip alive, so no other clip can take
// that address meanwhile.
Mix_Chunk* MixerAudioBackend::ChunkFor(const std::shared_ptr<AudioClip>& clip) {
    FreeUnusedChunks();
    if (const auto it = chunks_.find(clip.get()); it != chunks_.end()) {
        return it->second.chunk;
    }
    int rate = 0;
    Uint16 format = 0;
    int channels = 0;
    // Asks for the format in use, which may differ from the one requested in Open.
    Mix_QuerySpec(&rate, &format, &channels);
    const PcmSound& sound = clip->Sound();
    // After conversion the clip itself matches the device, so this runs once per clip and format.
    // No cached chunk exists for the clip here, so replacing its samples leaves no chunk pointing
    // at freed memory.
    if (sound.sampleRate != rate || sound.channels != channels) {
        std::optional<PcmSound> converted = ToDeviceFormat(sound, rate, channels);
        if (!converted) {
            Log::Error("[Audio] The mixer could not take the clip " + clip->Name() + ": " +
                       SDL_GetError());
            return nullptr;
        }
        clip->ReplaceSound(std::move(*converted));
    }
    const std::vector<std::int16_t>& samples = clip->Sound().samples;
    // A quick-loaded chunk only reads the samples and leaves them to their owner.
    Mix_Chunk* chunk =
        Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(const_cast<std::int16_t*>(samples.data())),
                          static_cast<Uint32>(samples.size() * sizeof(std::int16_t)));
    if (!chunk) {
        Log::Error("[Audio] The mixer could not take the clip " + clip->Name() + ": " +
                   Mix_GetError());
        return nullptr;
    }
    // Sharing the clip keeps the samples alive for as long as the chunk points at them.
    chunks_[clip.get()] = {clip, chunk};
    return chunk;
}

bool MixerAudioBackend::IsChunkPlaying(const Mix_Chunk* chunk) const {
    for (int channel = 0; channel < static_cast<int>(channelOwners_.size()); ++channel) {
        // Mix_GetChunk still returns the last chunk after a channel has ended, so Mix_Playing has
        // to be checked too.
        if (Mix_Playing(channel) != 0 && Mix_GetChunk(channel) == chunk) {
            return true;
        }
    }
    return false;
}

void MixerAudioBackend::FreeUnusedChunks() {
    for (auto it = chunks_.begin(); it != chunks_.end();) {
        // A count of 1 means that only this cache holds the clip. Its sound may still be running
        // after the source let go, and freeing the chunk would cut it off.
        if (it->second.clip.use_count() == 1 && !IsChunkPlaying(it->second.chunk)) {
            // Freed before the erase, which releases the clip and with it the samples.
            Mix_FreeChunk(it->second.chunk);
            it = chunks_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace tessera
