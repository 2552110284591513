#pragma once

#include <string>

#include "ui/UIComponent.h"

namespace tessera {

// A button that goes back one screen. It fades out on the home screen and in away from it; only
// its opacity changes, so it stays clickable while transparent.
class ScreenBackButton : public UIComponent {
public:
    // Scene setting, seconds.
    float fadeDuration = 0.5f;

protected:
    void OnStart() override;
    void OnDestroy() override;

private:
    void OnSwitchingScreens(const std::string& fromId, const std::string& toId);
    void Fade(float from, float to);
};

}  // namespace tessera
