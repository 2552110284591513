#pragma once

#include <string>
#include <vector>

#include "engine/runtime/Callback.h"
#include "engine/runtime/Color.h"
#include "engine/runtime/Component.h"
#include "engine/runtime/WeakHandle.h"
#include "ui/AnimationCurve.h"
#include "ui/UIAnimationLoopType.h"
#include "ui/UIAnimationStyle.h"
#include "ui/UIAnimationType.h"

namespace tessera {

class CanvasGroup;
class Graphic;
class RectTransform;
class Text;

// A tween: drives one property of its element from a start value to an end value over a
// duration, with easing, an optional start delay, looping and a finish callback. Tweens made in
// code come from the static constructors, which retarget a live tween of the same property on
// the element instead of stacking a second one, and remove themselves when their run ends.
class UIAnimation : public Component {
public:
    // Scene settings.
    std::string id;
    UIAnimationType type = UIAnimationType::PositionX;
    UIAnimationLoopType loopType = UIAnimationLoopType::None;
    UIAnimationStyle style = UIAnimationStyle::Linear;
    float duration = 0;
    float startDelay = 0;
    // Writes the start value as soon as the tween is played rather than one frame later.
    bool startOnFirstFrame = false;
    // Starts from wherever the property is when the tween is played.
    bool useCurrentFrom = false;
    bool playOnStart = false;
    // The easing of the Custom style: run fraction in, factor out.
    AnimationCurve animationCurve;
    float fromValue = 0;
    float toValue = 0;
    tessera::Color fromColor = tessera::Color::White();
    tessera::Color toColor = tessera::Color::White();
    bool destroyOnFinish = false;

    // Raised with the element when a run that does not loop ends.
    Callback<GameObject*> OnAnimationFinished;

    void Play();
    // Leaves the property where it is; no callback.
    void Stop();
    bool IsPlaying() const { return playing_; }
    float ElapsedTime() const { return elapsedTime_; }

    // Tweens of one property of an element, not yet playing. The forms without a start value
    // start from the property's value when played. Null (with an error) without a target.
    static UIAnimation* PositionX(RectTransform* rect, float to, float duration);
    static UIAnimation* PositionX(RectTransform* rect, float from, float to, float duration);
    static UIAnimation* PositionY(RectTransform* rect, float to, float duration);
    static UIAnimation* PositionY(RectTransform* rect, float from, float to, float duration);
    static UIAnimation* ScaleX(RectTransform* rect, float to, float duration);
    static UIAnimation* ScaleX(RectTransform* rect, float from, float to, float duration);
    static UIAnimation* ScaleY(RectTransform* rect, float to, float duration);
    static UIAnimation* ScaleY(RectTransform* rect, float from, float to, float duration);
    static UIAnimation* RotationZ(RectTransform* rect, float to, float duration);
    static UIAnimation* RotationZ(RectTransform* rect, float from, float to, float duration);
    static UIAnimation* Width(RectTransform* rect, float to, float duration);
    static UIAnimation* Width(RectTransform* rect, float from, float to, float duration);
    static UIAnimation* Height(RectTransform* rect, float to, float duration);
    static UIAnimation* Height(RectTransform* rect, float from, float to, float duration);
    static UIAnimation* Alpha(CanvasGroup* group, float to, float duration);
    static UIAnimation* Alpha(CanvasGroup* group, float from, float to, float duration);
    static UIAnimation* Color(Graphic* graphic, tessera::Color to, float duration);
    static UIAnimation* Color(Graphic* graphic, tessera::Color from, tessera::Color to,
                              float duration);

    // The first live tween of the type on the element, or a new one.
    static UIAnimation* GetOrAddAnimation(GameObject* element, UIAnimationType type);
    static UIAnimation* GetAnimation(const GameObject* element, UIAnimationType type);
    static std::vector<UIAnimation*> GetAnimationsById(const GameObject* element,
                                                       const std::string& id);
    static void PlayAllById(const GameObject* element, const std::string& id);
    static void StopAllById(const GameObject* element, const std::string& id);
    // Cuts every tween of the element at once, without callbacks.
    static void DestroyAllAnimations(const GameObject* element);

    // Fades the text out, swaps in the new string and fades it back in.
    static void SwapText(Text* text, std::string newText, float duration);

protected:
    void OnStart() override;
    void OnUpdate() override;

private:
    static UIAnimation* FloatTween(Component* target, UIAnimationType type, float from, float to,
                                   float duration, bool useCurrentFrom);
    static UIAnimation* ColorTween(Graphic* graphic, tessera::Color from, tessera::Color to,
                                   float duration, bool useCurrentFrom);
    static std::vector<UIAnimation*> AnimationsOn(const GameObject* element);

    bool ResolveTarget();
    void LogMissingTarget(const char* part) const;
    void ReadCurrentValue();
    void ApplyAt(float elapsed);
    float EasedFactor(float t) const;
    void EndRun();
    void CancelPendingStart();
    Routine StartAfterDelay(float delay);

    bool playing_ = false;
    float elapsedTime_ = 0;
    RoutineId pendingStart_ = 0;
    WeakHandle<RectTransform> rect_;
    WeakHandle<Graphic> graphic_;
    WeakHandle<CanvasGroup> group_;
};

}  // namespace tessera
