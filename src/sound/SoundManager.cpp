/*
 * Gives each sound that is played a child element with its own audio source and tracks it in one
 * of two lists, one-shot or looping. Looping entries stay until they are stopped, while the update
 * sweeps out one-shots that have ended and destroys their elements. The two settings are checked
 * as a sound is played, so a type that is off gets no source at all, and switching a type off
 * stops what is already running.
 */
#include "sound/SoundManager.h"

#include <algorithm>

#include "core/StateReader.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Log.h"

namespace tessera {

namespace {
const char* const kMusicKey = "is_music_on";
const char* const kSoundEffectsKey = "is_sound_effects_on";

void StopAndDestroy(const SoundManager::PlayingSound& sound) {
    if (AudioSource* source = sound.source.Get()) {
        source->Stop();
        source->GetGameObject()->Destroy();
    }
}

// A setting that is missing or not a boolean is on, as on a first run.
bool ReadSetting(StateReader& reader, const char* key) {
    bool on = true;
    if (!reader.Read(key, on)) {
        Log::Warning(std::string("[SoundManager] LoadSaveData : \"") + key +
                     "\" is missing or not true or false in the save data; it is on");
    }
    return on;
}
}  // namespace

void SoundManager::OnCreate() {
    SaveableManager::OnCreate();
    oneShotSounds_.clear();
    loopingSounds_.clear();
    InitSave();
}

void SoundManager::OnStart() {
    for (const SoundInfo& info : soundInfos) {
        // The setting is not checked here because Play itself turns away a sound whose type is
        // off.
        if (info.playAndLoopOnStart) {
            Play(info.id, true, 0);
        }
    }
}

void SoundManager::OnUpdate() {
    RemoveFinishedOneShots();
}

void SoundManager::Play(const std::string& id) {
    Play(id, false, 0.0f);
}

void SoundManager::Play(const std::string& id, bool loop, float delay) {
    const SoundInfo* info = FindInfo(id);
    if (!info) {
        Log::Error("[SoundManager] There is no Sound Info with the given id: " + id);
        return;
    }
    // A sound turned away here is not remembered: switching its type on later starts only the
    // sounds marked playAndLoopOnStart.
    if (!IsTypeOn(info->type)) {
        return;
    }
    // A new source for each call lets the same id overlap itself instead of cutting off the
    // earlier copy.
    auto* source = GetGameObject()->CreateChild("sound_" + id)->AddComponent<AudioSource>();
    source->clip = info->audioClip;
    source->loop = loop;
    source->SetVolume(info->clipVolume);
    source->PlayDelayed(delay);
    (loop ? loopingSounds_ : oneShotSounds_).push_back({*info, source});
}

void SoundManager::Stop(const std::string& id) {
    // Matches against the copy of the info taken when the sound was played, so later edits to
    // soundInfos do not change what is stopped.
    StopWhere([&id](const PlayingSound& sound) { return sound.info.id == id; });
}

void SoundManager::Stop(SoundType type) {
    StopWhere([type](const PlayingSound& sound) { return sound.info.type == type; });
}

template <class Matches>
void SoundManager::StopWhere(Matches matches) {
    for (std::vector<PlayingSound>* list : {&oneShotSounds_, &loopingSounds_}) {
        // The predicate also stops the sound it matches; erase_if calls it once for each entry, so
        // no source is stopped twice.
        std::erase_if(*list, [&matches](const PlayingSound& sound) {
            if (!matches(sound)) {
                return false;
            }
            StopAndDestroy(sound);
            return true;
        });
    }
}

void SoundManager::SetSoundTypeOnOff(SoundType type, bool on) {
    bool& setting = type == SoundType::Music ? isMusicOn_ : isSoundEffectsOn_;
    // Without this return, switching on a type that is already on would start a second copy of its
    // looping sounds.
    if (setting == on) {
        return;
    }
    // Must be set before the start-up sounds are played, since Play reads it and would turn them
    // all away.
    setting = on;
    if (on) {
        PlayStartUpSounds(type);
    } else {
        Stop(type);
    }
}

void SoundManager::PlayStartUpSounds(SoundType type) {
    for (const SoundInfo& info : soundInfos) {
        if (info.type == type && info.playAndLoopOnStart) {
            Play(info.id, true, 0);
        }
    }
}

void SoundManager::RemoveFinishedOneShots() {
    // A sound whose delayed start has not come yet is not playing, but it is not finished either.
    std::erase_if(oneShotSounds_, [](const PlayingSound& sound) {
        const AudioSource* source = sound.source.Get();
        // An entry whose source is gone counts as finished too, so it does not linger in the list.
        if (source && (source->IsPlaying() || source->IsWaitingToStart())) {
            return false;
        }
        StopAndDestroy(sound);
        return true;
    });
}

const SoundInfo* SoundManager::FindInfo(const std::string& id) const {
    const auto it = std::find_if(soundInfos.begin(), soundInfos.end(),
                                 [&id](const SoundInfo& info) { return info.id == id; });
    // Points into soundInfos, so the result holds only until that list is changed; of two entries
    // with the same id, the first is found.
    return it == soundInfos.end() ? nullptr : &*it;
}

bool SoundManager::IsTypeOn(SoundType type) const {
    return type == SoundType::Music ? isMusicOn_ : isSoundEffectsOn_;
}

SaveDictionary SoundManager::Save() {
    return {{kMusicKey, isMusicOn_}, {kSoundEffectsKey, isSoundEffectsOn_}};
}

void SoundManager::LoadSaveData(bool exists, const nlohmann::json& node) {
    StateReader reader(node);
    // Without saved data the read is skipped, so both settings are on and no warning is logged.
    isMusicOn_ = !exists || ReadSetting(reader, kMusicKey);
    isSoundEffectsOn_ = !exists || ReadSetting(reader, kSoundEffectsKey);
    // Present but unusable: the next save would replace it.
    if (reader.Damaged()) {
        KeepSaveFileCopy();
    }
}

}  // namespace tessera
