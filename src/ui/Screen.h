#pragma once

#include <string>

#include "engine/runtime/Subscription.h"
#include "ui/AdjustRectForSafeArea.h"
#include "ui/TransitionInfo.h"

namespace tessera {

class UIAnimation;

// Base of every full-size view. A screen runs its own show and hide transitions and, while it is
// shown, decides whether the banner ad is visible. The screen manager switches between screens;
// a screen holding sub screens may also show and hide those directly.
class Screen : public AdjustRectForSafeArea {
public:
    // Scene settings.
    std::string id;
    TransitionInfo showTransition;
    TransitionInfo hideTransition;

    const std::string& Id() const { return id; }

    // back: the switch is a backward navigation; immediate: no animation time. Overrides call
    // the base version.
    virtual void Hide(bool back, bool immediate);
    virtual void OnHiding() {}
    // Once at start-up, before the screen is first hidden.
    virtual void Initialize() {}
    virtual void Show(bool back, bool immediate);
    virtual void OnShowing() {}
    // The back key, when no popup took it. A screen with steps of its own (a preview inside a
    // tab) goes back one of them and answers true; false lets the screen manager go back a
    // screen, or quit on the home screen.
    virtual bool OnBackKey() { return false; }

private:
    void PlayTransition(const TransitionInfo& info, bool back, bool immediate, bool show);
    UIAnimation* MakeTween(const TransitionInfo& info, bool back, bool show, float duration);
    void StopPreviousTransition();
    void SetVisible(bool on);
    void StopTakingInput();
    void UpdateBannerForScreen();
    void OnAdsReady();

    Subscription adsReady_;
};

}  // namespace tessera
