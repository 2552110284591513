/*
 * Animates one property of a UI object over time, as a component on that object. The static
 * factories find or add the tween for a property and fill in its values, but nothing moves until
 * the caller has set style, delay and handlers and called Play. Play looks up the parts to change
 * and starts the clock, at once or after the delay; OnUpdate then advances it, ApplyAt writes the
 * eased value, and EndRun finishes, repeats or reverses the run. Tweens made by the factories
 * remove themselves when they finish without looping.
 */
#include "ui/UIAnimation.h"

#include <algorithm>
#include <utility>

#include "engine/runtime/Log.h"
#include "engine/runtime/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace tessera {

namespace {
// The part of the object a tween cannot run without. Transform stands for no requirement: scale
// and rotation tweens play even where there is no RectTransform, and then change nothing.
enum class TargetPart { Rect, Graphic, Group, Transform };

TargetPart PartFor(UIAnimationType type) {
    switch (type) {
        case UIAnimationType::PositionX:
        case UIAnimationType::PositionY:
        case UIAnimationType::Width:
        case UIAnimationType::Height:
            return TargetPart::Rect;
        case UIAnimationType::Color:
            return TargetPart::Graphic;
        case UIAnimationType::Alpha:
            return TargetPart::Group;
        case UIAnimationType::ScaleX:
        case UIAnimationType::ScaleY:
        case UIAnimationType::RotationZ:
            break;
    }
    return TargetPart::Transform;
}

tessera::Color WithAlpha(tessera::Color color, float alpha) {
    color.a = alpha;
    return color;
}
}  // namespace

// Shared by the factories of all number-valued types. A live tween of the same type on the object
// is reused, so a new call redirects it; style, delay, loop type and handlers are not reset here
// and carry over from its earlier use. With useCurrentFrom, the from value is a placeholder that
// Play overwrites.
UIAnimation* UIAnimation::FloatTween(Component* target, UIAnimationType type, float from, float to,
                                     float duration, bool useCurrentFrom) {
    // Without a target there is no object to hold the tween. The caller gets null and has to check
    // for it before setting anything on the result.
    if (!target) {
        Log::Error(std::string("[UIAnimation] Cannot create ") + UIAnimationTypeName(type) +
                   " animation: no target was given.");
        return nullptr;
    }
    UIAnimation* tween = GetOrAddAnimation(target->GetGameObject(), type);
    tween->duration = duration;
    tween->useCurrentFrom = useCurrentFrom;
    tween->destroyOnFinish = true;
    tween->fromValue = from;
    tween->toValue = to;
    return tween;
}

// The colour counterpart of FloatTween, with the same reuse and the same null result. It fills
// fromColor and toColor, which ApplyAt reads for this type in place of fromValue and toValue.
UIAnimation* UIAnimation::ColorTween(Graphic* graphic, tessera::Color from, tessera::Color to,
                                     float duration, bool useCurrentFrom) {
    if (!graphic) {
        Log::Error("[UIAnimation] Cannot create Color animation: no target was given.");
        return nullptr;
    }
    UIAnimation* tween = GetOrAddAnimation(graphic->GetGameObject(), UIAnimationType::Color);
    tween->duration = duration;
    tween->useCurrentFrom = useCurrentFrom;
    tween->destroyOnFinish = true;
    tween->fromColor = from;
    tween->toColor = to;
    return tween;
}

// The overloads without a from value start wherever the property stands when Play is called, not
// when the tween is created; the 0 passed here is never shown.
UIAnimation* UIAnimation::PositionX(RectTransform* rect, float to, float duration) {
    return FloatTween(rect, UIAnimationType::PositionX, 0, to, duration, true);
}
UIAnimation* UIAnimation::PositionX(RectTransform* rect, float from, float to, float duration) {
    return FloatTween(rect, UIAnimationType::PositionX, from, to, duration, false);
}
UIAnimation* UIAnimation::PositionY(RectTransform* rect, float to, float duration) {
    return FloatTween(rect, UIAnimationType::PositionY, 0, to, duration, true);
}
UIAnimation* UIAnimation::PositionY(RectTransform* rect, float from, float to, float duration) {
    return FloatTween(rect, UIAnimationType::PositionY, from, to, duration, false);
}
UIAnimation* UIAnimation::ScaleX(RectTransform* rect, float to, float duration) {
    return FloatTween(rect, UIAnimationType::ScaleX, 0, to, duration, true);
}
UIAnimation* UIAnimation::ScaleX(RectTransform* rect, float from, float to, float duration) {
    return FloatTween(rect, UIAnimationType::ScaleX, from, to, duration, false);
}
UIAnimation* UIAnimation::ScaleY(RectTransform* rect, float to, float duration) {
    return FloatTween(rect, UIAnimationType::ScaleY, 0, to, duration, true);
}
UIAnimation* UIAnimation::ScaleY(RectTransform* rect, float from, float to, float duration) {
    return FloatTween(rect, UIAnimationType::ScaleY, from, to, duration, false);
}
UIAnimation* UIAnimation::RotationZ(RectTransform* rect, float to, float duration) {
    return FloatTween(rect, UIAnimationType::RotationZ, 0, to, duration, true);
}
UIAnimation* UIAnimation::RotationZ(RectTransform* rect, float from, float to, float duration) {
    return FloatTween(rect, UIAnimationType::RotationZ, from, to, duration, false);
}
UIAnimation* UIAnimation::Width(RectTransform* rect, float to, float duration) {
    return FloatTween(rect, UIAnimationType::Width, 0, to, duration, true);
}
UIAnimation* UIAnimation::Width(RectTransform* rect, float from, float to, float duration) {
    return FloatTween(rect, UIAnimationType::Width, from, to, duration, false);
}
UIAnimation* UIAnimation::Height(RectTransform* rect, float to, float duration) {
    return FloatTween(rect, UIAnimationType::Height, 0, to, duration, true);
}
UIAnimation* UIAnimation::Height(RectTransform* rect, float from, float to, float duration) {
    return FloatTween(rect, UIAnimationType::Height, from, to, duration, false);
}
UIAnimation* UIAnimation::Alpha(CanvasGroup* group, float to, float duration) {
    return FloatTween(group, UIAnimationType::Alpha, 0, to, duration, true);
}
UIAnimation* UIAnimation::Alpha(CanvasGroup* group, float from, float to, float duration) {
    return FloatTween(group, UIAnimationType::Alpha, from, to, duration, false);
}
// White is a placeholder like the 0 of the number tweens: Play replaces it with the graphic's own
// colour.
UIAnimation* UIAnimation::Color(Graphic* graphic, tessera::Color to, float duration) {
    return ColorTween(graphic, tessera::Color::White(), to, duration, true);
}
UIAnimation* UIAnimation::Color(Graphic* graphic, tessera::Color from, tessera::Color to,
                                float duration) {
    return ColorTween(graphic, from, to, duration, false);
}

// Returns a separate list, so callers can play, stop or destroy tweens while walking it without
// depending on the object's component list staying unchanged.
std::vector<UIAnimation*> UIAnimation::AnimationsOn(const GameObject* element) {
    std::vector<UIAnimation*> tweens;
    if (!element) {
        return tweens;
    }
    for (const auto& component : element->Components()) {
        auto* tween = dynamic_cast<UIAnimation*>(component.get());
        // A destroyed tween can still be among the components; handing it out would let a caller
        // configure a tween that is about to vanish.
        if (tween && !tween->IsDestroyed()) {
            tweens.push_back(tween);
        }
    }
    return tweens;
}

UIAnimation* UIAnimation::GetAnimation(const GameObject* element, UIAnimationType type) {
    for (UIAnimation* tween : AnimationsOn(element)) {
        if (tween->type == type) {
            return tween;
        }
    }
    return nullptr;
}

// Keeps the factories to one live tween per type and object. Two of the same type would both write
// the property on every update and fight over it.
UIAnimation* UIAnimation::GetOrAddAnimation(GameObject* element, UIAnimationType type) {
    if (UIAnimation* live = GetAnimation(element, type)) {
        return live;
    }
    auto* tween = element->AddComponent<UIAnimation>();
    tween->type = type;
    return tween;
}

// Several tweens may share an id, for instance a move and a fade meant to run together, so all
// matches are returned; none gives an empty list.
std::vector<UIAnimation*> UIAnimation::GetAnimationsById(const GameObject* element,
                                                         const std::string& id) {
    std::vector<UIAnimation*> matching;
    for (UIAnimation* tween : AnimationsOn(element)) {
        if (tween->id == id) {
            matching.push_back(tween);
        }
    }
    return matching;
}

void UIAnimation::PlayAllById(const GameObject* element, const std::string& id) {
    for (UIAnimation* tween : GetAnimationsById(element, id)) {
        tween->Play();
    }
}

void UIAnimation::StopAllById(const GameObject* element, const std::string& id) {
    for (UIAnimation* tween : GetAnimationsById(element, id)) {
        tween->Stop();
    }
}

void UIAnimation::DestroyAllAnimations(const GameObject* element) {
    for (UIAnimation* tween : AnimationsOn(element)) {
        // Cleared first, so an update that still reaches the tween does nothing. The finish
        // handlers are not raised.
        tween->playing_ = false;
        tween->Destroy();
    }
}

// Fades the text out, changes it while it is invisible and fades it in again, each fade taking
// half the duration: 1 second gives 0.5 out and 0.5 in. The fades run between alpha 1 and 0
// whatever alpha the text had, so it ends fully opaque.
void UIAnimation::SwapText(Text* text, std::string newText, float duration) {
    if (!text) {
        Log::Error("[UIAnimation] Cannot swap the text: no text was given.");
        return;
    }
    const tessera::Color color = text->GetColor();
    const float half = duration / 2;
    UIAnimation* fadeOut = Color(text, WithAlpha(color, 1), WithAlpha(color, 0), half);
    fadeOut->style = UIAnimationStyle::EaseOut;
    // The handler runs half the duration later, when the text may be gone; a weak handle lets it
    // find that out, where a plain pointer would dangle.
    WeakHandle<Text> target = text;
    fadeOut->OnAnimationFinished +=
        [target, newText = std::move(newText), color, half](GameObject*) {
            Text* swapped = target.Get();
            if (!swapped) {
                return;
            }
            swapped->SetText(newText);
            // Built from the colour saved at the start, because the text's current colour has been
            // faded to alpha 0 by now.
            UIAnimation* fadeIn = Color(swapped, WithAlpha(color, 0), WithAlpha(color, 1), half);
            fadeIn->style = UIAnimationStyle::EaseOut;
            fadeIn->Play();
        };
    fadeOut->Play();
}

// Starts the run from its beginning, also when it is already under way. The order matters: the
// parts must be found before the current value is read, and that value must be known before the
// first frame is applied.
void UIAnimation::Play() {
    if (!ResolveTarget()) {
        return;
    }
    if (useCurrentFrom) {
        ReadCurrentValue();
    }
    // Done before the delay, so the object waits in its starting state instead of jumping to it
    // when the delay ends. With a duration of 0 this already shows the end value.
    if (startOnFirstFrame) {
        ApplyAt(0);
    }
    // A second Play during the delay replaces the first; otherwise the older wait would end later
    // and restart the run midway.
    CancelPendingStart();
    if (startDelay > 0) {
        pendingStart_ = StartRoutine(StartAfterDelay(startDelay));
    } else {
        // The clock moves in OnUpdate, so even a run of zero duration ends there and its handlers
        // are not called from inside Play.
        playing_ = true;
        elapsedTime_ = 0;
    }
}

// Leaves the property at its present value. The finish handlers do not run and the component stays
// on the object, even with destroyOnFinish, so it can be played again.
void UIAnimation::Stop() {
    // A run still waiting for its delay must not begin after being stopped.
    CancelPendingStart();
    playing_ = false;
}

void UIAnimation::CancelPendingStart() {
    if (pendingStart_ != 0) {
        // A pendingStart_ of 0 means that nothing is waiting. The exchange clears it in the same
        // step that hands the routine over to be stopped.
        StopRoutine(std::exchange(pendingStart_, 0));
    }
}

Routine UIAnimation::StartAfterDelay(float delay) {
    co_await WaitForSeconds{delay};
    // The wait is over, so the id is dropped; a later Stop or Play must not try to cancel a
    // routine that has done its work.
    pendingStart_ = 0;
    playing_ = true;
    elapsedTime_ = 0;
}

// Looks the parts up afresh on every Play, so components added or replaced since the last run are
// picked up. False means the part this type needs is missing; Play then gives up before changing
// any state.
bool UIAnimation::ResolveTarget() {
    GameObject* element = GetGameObject();
    rect_ = RectTransform::Of(element);
    graphic_ = element->GetComponent<Graphic>();
    group_ = element->GetComponent<CanvasGroup>();
    switch (PartFor(type)) {
        case TargetPart::Rect:
            if (!rect_) {
                LogMissingTarget("RectTransform");
                return false;
            }
            break;
        case TargetPart::Graphic:
            if (!graphic_) {
                LogMissingTarget("Graphic");
                return false;
            }
            break;
        case TargetPart::Group:
            if (!group_) {
                LogMissingTarget("CanvasGroup");
                return false;
            }
            break;
        case TargetPart::Transform:
            break;
    }
    return true;
}

void UIAnimation::LogMissingTarget(const char* part) const {
    Log::Error(std::string("[UIAnimation] Cannot play ") + UIAnimationTypeName(type) +
               " animation on " + GetGameObject()->Name() + ": the object has no " + part +
               " component.");
}

// Relies on ResolveTarget having succeeded: position, size, colour and alpha use their part
// unchecked. Scale and rotation have no such guarantee and fall back to the neutral values 1 and
// 0.
void UIAnimation::ReadCurrentValue() {
    RectTransform* rect = rect_.Get();
    switch (type) {
        case UIAnimationType::PositionX:
            fromValue = rect->AnchoredPosition().x;
            break;
        case UIAnimationType::PositionY:
            fromValue = rect->AnchoredPosition().y;
            break;
        case UIAnimationType::ScaleX:
            fromValue = rect ? rect->LocalScale().x : 1.0f;
            break;
        case UIAnimationType::ScaleY:
            fromValue = rect ? rect->LocalScale().y : 1.0f;
            break;
        case UIAnimationType::RotationZ:
            fromValue = rect ? rect->LocalRotation() : 0.0f;
            break;
        case UIAnimationType::Width:
            fromValue = rect->SizeDelta().x;
            break;
        case UIAnimationType::Height:
            fromValue = rect->SizeDelta().y;
            break;
        case UIAnimationType::Color:
            fromColor = graphic_->GetColor();
            break;
        case UIAnimationType::Alpha:
            fromValue = group_->Alpha();
            break;
    }
}

// Turns linear progress into eased progress. Halfway, at t = 0.5, EaseIn gives 0.125 (slow start)
// and EaseOut 1 - 0.125 = 0.875 (slow end); both keep 0 and 1 in place. A Custom curve may leave
// the 0..1 range.
float UIAnimation::EasedFactor(float t) const {
    switch (style) {
        case UIAnimationStyle::Linear:
            return t;
        case UIAnimationStyle::EaseIn:
            return t * t * t;
        case UIAnimationStyle::EaseOut: {
            const float rest = 1 - t;
            return 1 - rest * rest * rest;
        }
        case UIAnimationStyle::Custom:
            return animationCurve.Evaluate(t);
    }
    return t;
}

// Writes the value for a moment of the run. From 0 to 10 over 2 seconds with EaseOut, 0.5 seconds
// gives t = 0.25, a factor of 1 - 0.75 cubed, about 0.58, and a value of about 5.8.
void UIAnimation::ApplyAt(float elapsed) {
    // Time past the end is cut to the duration, so a long last frame does not overshoot. A zero
    // duration counts as finished, which also avoids dividing by zero.
    const float t = duration == 0 ? 1.0f : std::min(elapsed, duration) / duration;
    const float f = EasedFactor(t);
    const float value = fromValue + (toValue - fromValue) * f;
    RectTransform* rect = rect_.Get();
    switch (type) {
        case UIAnimationType::PositionX:
        case UIAnimationType::PositionY:
            if (rect) {
                // The position is read back and one axis replaced, so an x tween and a y tween can
                // run on the same object together. Scale and size work the same way.
                Vector2 position = rect->AnchoredPosition();
                (type == UIAnimationType::PositionX ? position.x : position.y) = value;
                rect->SetAnchoredPosition(position);
            }
            break;
        case UIAnimationType::ScaleX:
        case UIAnimationType::ScaleY:
            if (rect) {
                Vector2 scale = rect->LocalScale();
                (type == UIAnimationType::ScaleX ? scale.x : scale.y) = value;
                rect->SetLocalScale(scale);
            }
            break;
        case UIAnimationType::RotationZ:
            if (rect) {
                rect->SetLocalRotation(value);
            }
            break;
        case UIAnimationType::Width:
        case UIAnimationType::Height:
            if (rect) {
                Vector2 size = rect->SizeDelta();
                (type == UIAnimationType::Width ? size.x : size.y) = value;
                rect->SetSizeDelta(size);
            }
            break;
        case UIAnimationType::Color:
            if (Graphic* graphic = graphic_.Get()) {
                // Numbers may overshoot with a Custom curve, but the blend factor of a colour is
                // held between its two ends.
                graphic->SetColor(
                    tessera::Color::Lerp(fromColor, toColor, std::clamp(f, 0.0f, 1.0f)));
            }
            break;
        case UIAnimationType::Alpha:
            if (CanvasGroup* group = group_.Get()) {
                group->SetAlpha(value);
            }
            break;
    }
}

void UIAnimation::OnStart() {
    if (playOnStart) {
        Play();
    }
}

void UIAnimation::OnUpdate() {
    if (!playing_) {
        return;
    }
    elapsedTime_ += Time::DeltaTime();
    // Applied before the end check, so the last update writes the end value before EndRun can
    // destroy the tween or turn it round.
    ApplyAt(elapsedTime_);
    if (elapsedTime_ >= duration) {
        EndRun();
    }
}

// The finish handlers belong to runs that do not loop; a repeating or reversing tween goes on
// until it is stopped or destroyed and never calls them.
void UIAnimation::EndRun() {
    playing_ = false;
    switch (loopType) {
        case UIAnimationLoopType::None:
            // Destroyed before the handlers run, because a handler may start another tween of the
            // same type on this object, as SwapText does, and must get a new one rather than this
            // finished one.
            if (destroyOnFinish) {
                Destroy();
            }
            if (OnAnimationFinished) {
                OnAnimationFinished(GetGameObject());
            }
            break;
        case UIAnimationLoopType::Repeat:
            // Goes through Play again, so a start delay is waited out before each round and any
            // time left over from the last frame is dropped.
            Play();
            break;
        case UIAnimationLoopType::Reverse:
            // Otherwise Play would read the current value over the start just swapped in. A run
            // from 0 to 10 is followed by one from 10 to 0, then 0 to 10 again.
            useCurrentFrom = false;
            std::swap(fromValue, toValue);
            std::swap(fromColor, toColor);
            Play();
            break;
    }
}

}  // namespace tessera
