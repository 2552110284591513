#include "ui/Screen.h"

#include "ads/MobileAdsManager.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "ui/UIAnimation.h"

namespace tessera {

namespace {
using AdsReadyHandler = Delegate<void()>;

// A scene without an ads manager simply has no banner to show or hide.
MobileAdsManager* Ads() {
    return MobileAdsManager::Exists() ? MobileAdsManager::Instance() : nullptr;
}

// Where the screen stands at the start and the end of a swipe, in screen widths: it comes in from
// the side it moves away from, and a backward switch runs the other way.
struct SwipeEnds {
    float from;
    float to;
};
SwipeEnds SwipeFor(bool show, bool back) {
    const float side = back ? -1.0f : 1.0f;
    return show ? SwipeEnds{side, 0} : SwipeEnds{0, -side};
}
}  // namespace

void Screen::Show(bool back, bool immediate) {
    PlayTransition(showTransition, back, immediate, true);
    if (MobileAdsManager* ads = Ads()) {
        if (ads->IsInitialized()) {
            UpdateBannerForScreen();
        } else {
            // Showing twice before the ads are ready still updates the banner once.
            adsReady_.Reset();
            adsReady_ =
                ads->OnInitialized.Subscribe(AdsReadyHandler::Bind<&Screen::OnAdsReady>(this));
        }
    }
    OnShowing();
}

void Screen::Hide(bool back, bool immediate) {
    PlayTransition(hideTransition, back, immediate, false);
    // A screen hidden before the ads are ready must not touch the banner later.
    adsReady_.Reset();
    OnHiding();
}

void Screen::OnAdsReady() {
    adsReady_.Reset();
    UpdateBannerForScreen();
}

void Screen::UpdateBannerForScreen() {
    MobileAdsManager* ads = Ads();
    if (!ads || !ads->AreBannerAdsEnabled()) {
        return;
    }
    if (adjustForBannerAd) {
        ads->ShowBannerAd();
    } else {
        ads->HideBannerAd();
    }
}

void Screen::SetVisible(bool on) {
    CanvasGroup* group = CG();
    group->SetAlpha(on ? 1.0f : 0.0f);
    group->SetInteractable(on);
    group->SetBlocksRaycasts(on);
}

void Screen::StopTakingInput() {
    CanvasGroup* group = CG();
    group->SetInteractable(false);
    group->SetBlocksRaycasts(false);
}

void Screen::PlayTransition(const TransitionInfo& info, bool back, bool immediate, bool show) {
    StopPreviousTransition();
    if (!info.animate) {
        SetVisible(show);
    } else {
        SetVisible(true);
        // A leaving screen stays in view until its tween ends, but a second tap on it must not
        // act on a screen that is already going.
        if (!show) {
            StopTakingInput();
        }
        if (UIAnimation* tween =
                MakeTween(info, back, show, immediate ? 0 : info.animationDuration)) {
            tween->Play();
        }
        if (immediate && !show) {
            SetVisible(false);
        }
    }
    info.onTransition();
}

void Screen::StopPreviousTransition() {
    // Any transition replaces the one before it, whichever kind of tween each uses: a hide still
    // under way must neither go on fading the screen nor make it invisible when it ends. The home
    // screen is hidden and shown at once at start-up, and a screen may be shown again mid-fade.
    for (UIAnimationType type : {UIAnimationType::Alpha, UIAnimationType::PositionX}) {
        if (UIAnimation* tween = UIAnimation::GetAnimation(GetGameObject(), type)) {
            tween->OnAnimationFinished.Clear();
            tween->Stop();
        }
    }
}

UIAnimation* Screen::MakeTween(const TransitionInfo& info, bool back, bool show, float duration) {
    UIAnimation* tween = nullptr;
    switch (info.animationType) {
        case TransitionAnimationType::Fade:
            tween = UIAnimation::Alpha(CG(), show ? 0.0f : 1.0f, show ? 1.0f : 0.0f, duration);
            break;
        case TransitionAnimationType::Swipe: {
            RectTransform* rect = RectT();
            const float width = rect ? rect->GetRect().width : 0;
            const SwipeEnds ends = SwipeFor(show, back);
            tween = UIAnimation::PositionX(rect, ends.from * width, ends.to * width, duration);
            break;
        }
    }
    if (!tween) {
        return nullptr;
    }
    tween->style = info.animationStyle;
    tween->animationCurve = info.animationCurve;
    tween->startOnFirstFrame = true;
    if (!show) {
        // The tween lives on the screen's own object, so it never outlives the screen.
        tween->OnAnimationFinished += [this](GameObject*) { SetVisible(false); };
    }
    return tween;
}

}  // namespace tessera
