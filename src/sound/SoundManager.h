#pragma once

#include <string>
#include <vector>

#include "core/SaveableManager.h"
#include "engine/audio/AudioSource.h"
#include "engine/runtime/WeakHandle.h"
#include "sound/SoundInfo.h"

namespace tessera {

// Plays the game's sounds by id, each on a fresh source of its own under the manager, and keeps
// the player's music and sound-effect settings, saved as "sound_manager".
class SoundManager : public SaveableManager<SoundManager> {
public:
    struct PlayingSound {
        SoundInfo info;
        // Null once its element is gone.
        WeakHandle<AudioSource> source;
    };

    // Scene settings: every sound, looked up by id in list order.
    std::vector<SoundInfo> soundInfos;

    // A one-shot sound, now.
    void Play(const std::string& id);
    // `delay` in seconds; 0 plays now.
    void Play(const std::string& id, bool loop, float delay);
    // Every playing copy of the sound, looping or not.
    void Stop(const std::string& id);
    void Stop(SoundType type);
    // Switching a type on starts its start-up sounds again; off stops all of its sounds.
    void SetSoundTypeOnOff(SoundType type, bool on);

    bool IsMusicOn() const { return isMusicOn_; }
    bool IsSoundEffectsOn() const { return isSoundEffectsOn_; }

    const std::vector<PlayingSound>& OneShotSounds() const { return oneShotSounds_; }
    const std::vector<PlayingSound>& LoopingSounds() const { return loopingSounds_; }

    std::string SaveId() const override { return "sound_manager"; }
    SaveDictionary Save() override;

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnUpdate() override;
    void LoadSaveData(bool exists, const nlohmann::json& node) override;

private:
    const SoundInfo* FindInfo(const std::string& id) const;
    bool IsTypeOn(SoundType type) const;
    void PlayStartUpSounds(SoundType type);
    // Stops and removes the entries that match, in both lists.
    template <class Matches>
    void StopWhere(Matches matches);
    void RemoveFinishedOneShots();

    std::vector<PlayingSound> oneShotSounds_;
    std::vector<PlayingSound> loopingSounds_;
    bool isMusicOn_ = true;
    bool isSoundEffectsOn_ = true;
};

}  // namespace tessera
