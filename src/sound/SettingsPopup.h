#pragma once

#include "engine/runtime/WeakHandle.h"
#include "ui/Popup.h"
#include "ui/ToggleSlider.h"

namespace tessera {

// The player's sound settings: music and sound effects, each on a toggle slider that shows the
// sound manager's setting and switches it.
class SettingsPopup : public Popup {
public:
    WeakHandle<ToggleSlider> musicToggle;
    WeakHandle<ToggleSlider> soundToggle;

protected:
    void OnStart() override;

private:
    void OnMusicToggled(bool on);
    void OnSoundToggled(bool on);
};

}  // namespace tessera
