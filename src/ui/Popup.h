#pragma once

#include <optional>
#include <string>

#include "engine/runtime/WeakHandle.h"
#include "ui/AnimationCurve.h"
#include "ui/PopupAnimType.h"
#include "ui/PopupClosedHandler.h"
#include "ui/PopupState.h"
#include "ui/UIAnimationStyle.h"
#include "ui/UIComponent.h"

namespace tessera {

class RectTransform;

// Base of every modal panel. A popup animates itself in and out and reports its result through
// the close callback of the current opening, exactly once, when it starts to close.
class Popup : public UIComponent {
public:
    // Scene settings.
    bool canAndroidBackClosePopup = false;
    float animDuration = 0;
    PopupAnimType animType = PopupAnimType::Fade;
    // The easing of the zoom.
    AnimationCurve animCurve;
    // The panel that the zoom scales.
    WeakHandle<RectTransform> animContainer;

    // Makes the popup closed and invisible; the popup manager calls it once at start-up. Overrides
    // call the base version.
    virtual void Initialize();
    // inData is absent when the opening gave none.
    virtual void OnShowing(const std::optional<PopupData>& /*inData*/) {}
    // The base version tells the popup manager that the popup is no longer open; overrides call
    // it.
    virtual void OnHiding(bool cancelled);

    // False, and the callback dropped uncalled, unless the popup is closed.
    bool Show(std::optional<PopupData> inData = std::nullopt, PopupClosedHandler callback = {});
    // Ignored while the popup is closed or already closing.
    void Hide(bool cancelled, std::optional<PopupData> outData = std::nullopt);
    // Closes with outData = [action].
    void HideWithAction(const std::string& action);

    bool CanAndroidBackClosePopup() const { return canAndroidBackClosePopup; }
    PopupState State() const { return state_; }

private:
    void PlayOpening();
    void PlayClosing();
    void Fade(float from, float to, UIAnimationStyle style, Delegate<void(GameObject*)> onFinished);
    void Zoom();
    void OnOpened(GameObject* element);
    void OnClosed(GameObject* element);

    PopupState state_ = PopupState::Hidden;
    PopupClosedHandler closedCallback_;
};

}  // namespace tessera
