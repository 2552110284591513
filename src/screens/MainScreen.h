#pragma once

#include <string>
#include <vector>

#include "screens/SubScreen.h"
#include "ui/Screen.h"

namespace tessera {

// The home screen: it hosts the sub screens (the library and the works screen) behind a bar of
// navigation buttons, exactly one of them visible. Switching tabs uses the sub screens' own
// transitions, backwards when the new tab lies to the left of the current one.
class MainScreen : public Screen {
public:
    // Scene settings, in tab order.
    std::vector<SubScreen> subScreens;

    // Shows the sub screen with this screen id; nothing when it is current or there is none.
    void ShowSubScreen(const std::string& id);

    void Initialize() override;
    void OnShowing() override;
    void OnHiding() override;
    // The shown tab's own steps take the back key before the game quits.
    bool OnBackKey() override;

    // -1 before start-up.
    int CurrentSubScreenIndex() const { return currentSubScreen_; }

private:
    void SwitchSubScreen(int target, bool immediate);
    Screen* CurrentScreen() const;

    int currentSubScreen_ = -1;
};

}  // namespace tessera
