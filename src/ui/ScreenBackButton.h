#pragma once

#include <string>

#include "engine/runtime/Subscription.h"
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

private:
    void OnSwitchingScreens(const std::string& fromId, const std::string& toId);
    void Fade(float from, float to);

    // The manager may outlive the button; a handler left behind would call a destroyed element.
    Subscription switching_;
};

}  // namespace tessera
