/*
 * Connects to the button on its own element at creation and passes soundId to the sound manager on
 * each click; the id is read at click time, so changing it later needs no reconnection.
 */
#include "sound/ButtonSound.h"

#include "engine/runtime/GameObject.h"
#include "engine/runtime/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "sound/SoundManager.h"

namespace tessera {

void ButtonSound::OnCreate() {
    Button* button = GetComponent<Button>();
    if (!button) {
        Log::Warning("[ButtonSound] " + GetGameObject()->Name() +
                     " has no button; its clicks make no sound");
        return;
    }
    click_ = button->OnClick.Subscribe(Delegate<void()>::Bind<&ButtonSound::OnButtonClick>(this));
}

void ButtonSound::OnButtonClick() {
    if (SoundManager::Exists()) {
        SoundManager::Instance()->Play(soundId);
    }
}

}  // namespace tessera
