#pragma once

#include <string>
#include <vector>

#include "core/SingletonComponent.h"
#include "engine/runtime/Callback.h"
#include "engine/runtime/WeakHandle.h"

namespace tessera {

class Screen;

// Switches the game's full-size screens with their transitions, keeps the ids to go back to and
// answers the platform back key (Escape): an open popup takes it first, then a step inside the
// current screen, then the screens go back, and on the home screen it quits.
class ScreenManager : public SingletonComponent<ScreenManager> {
public:
    // Scene settings.
    std::string homeScreenId = "main";
    // Every screen of the scene; not owned.
    std::vector<Screen*> screens;

    // (fromId, toId), whenever one screen replaces another.
    Callback<const std::string&, const std::string&> OnSwitchingScreens;
    // After any screen was shown.
    Callback<const std::string&> OnShowingScreen;

    // Forward, animated; nothing when the screen is already current.
    void Show(const std::string& id);
    void Back();
    // Back to the home screen, forgetting the back stack.
    void Home();
    // Back through the stack down to the id, or home when the stack does not hold it.
    void BackTo(const std::string& id);

    const std::string& HomeScreenId() const { return homeScreenId; }
    // Empty while no screen is current.
    std::string CurrentScreenId() const;
    // The ids to go back to, the last one on top.
    const std::vector<std::string>& BackStack() const { return backStack_; }

protected:
    void OnStart() override;
    void OnUpdate() override;

private:
    void SwitchToScreen(const std::string& id, bool back, bool immediate);
    Screen* FindScreen(const std::string& id) const;
    void OnBackKey();

    std::vector<std::string> backStack_;
    WeakHandle<Screen> currentScreen_;
};

}  // namespace tessera
