/*
 * Copies the sound manager's two settings onto the toggles at start, then forwards each later
 * change of a toggle to the manager, which starts or stops the sounds concerned.
 */
#include "sound/SettingsPopup.h"

#include "sound/SoundManager.h"

namespace tessera {

void SettingsPopup::OnStart() {
    SoundManager* sounds = SoundManager::Instance();
    ToggleSlider* music = musicToggle.Get();
    ToggleSlider* effects = soundToggle.Get();
    // All three are needed: with one slider unset, the other is neither given its setting nor
    // connected.
    if (!sounds || !music || !effects) {
        return;
    }
    // Set before the handlers are added: showing the setting must not switch it.
    music->SetToggle(sounds->IsMusicOn(), false);
    effects->SetToggle(sounds->IsSoundEffectsOn(), false);
    music->OnValueChanged += Delegate<void(bool)>::Bind<&SettingsPopup::OnMusicToggled>(this);
    effects->OnValueChanged += Delegate<void(bool)>::Bind<&SettingsPopup::OnSoundToggled>(this);
}

void SettingsPopup::OnMusicToggled(bool on) {
    if (SoundManager* sounds = SoundManager::Instance()) {
        sounds->SetSoundTypeOnOff(SoundType::Music, on);
    }
}

void SettingsPopup::OnSoundToggled(bool on) {
    if (SoundManager* sounds = SoundManager::Instance()) {
        sounds->SetSoundTypeOnOff(SoundType::SoundEffect, on);
    }
}

}  // namespace tessera
