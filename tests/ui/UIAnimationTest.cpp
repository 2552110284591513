/*
 * Plays tweens on UI elements for an exact number of frames and compares the driven property with
 * values worked out by hand. A tween comes from a static constructor such as PositionX, from
 * GetOrAddAnimation or from AddComponent. It gets its fields set next, and Play starts it. The
 * static constructors yield tweens that remove themselves when they finish, so the number of
 * tweens left on an object shows whether a run ended, was stopped or is looping. Passing one
 * number less to a static constructor leaves out the start value, which is then read from the
 * element.
 */
#include "ui/UIAnimation.h"

#include <gtest/gtest.h>

#include <functional>

#include "UiKitFixture.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "support/LogCapture.h"

namespace tessera::testing {
namespace {

class UIAnimationTest : public UiKitFixture {
protected:
    // Frames for a number of seconds.
    void Run(float seconds) { platform.RunFrames(static_cast<int>(seconds / kFrame + 0.5f)); }
};

struct StyleCase {
    UIAnimationStyle style;
    float seconds;
    float expected;
};

// EaseIn is t^3, so a quarter of the run gives 0.015625. EaseOut is 1 - (1 - t)^3, so the same
// moment gives 1 - 0.421875 = 0.578125. The run goes from 0 to 1 in one second, which makes x
// equal to the eased factor.
TEST_F(UIAnimationTest, EachStyleEasesTheRunAsItsCurveSays) {
    // The first two numbers of a key are its time and value. The peak of 1.2 lies past the end
    // value and must reach the position unclamped.
    const AnimationCurve overshoot{{0, 0, 0, 0}, {0.5f, 1.2f, 0, 0}, {1, 1, 0, 0}};
    const StyleCase cases[] = {
        {UIAnimationStyle::Linear, 0.5f, 0.5f},    {UIAnimationStyle::Linear, 0.25f, 0.25f},
        {UIAnimationStyle::EaseIn, 0.5f, 0.125f},  {UIAnimationStyle::EaseIn, 0.25f, 0.015625f},
        {UIAnimationStyle::EaseOut, 0.5f, 0.875f}, {UIAnimationStyle::EaseOut, 0.25f, 0.578125f},
        {UIAnimationStyle::Custom, 0.5f, 1.2f},    {UIAnimationStyle::EaseOut, 1.0f, 1.0f},
    };
    for (const StyleCase& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.style));
        RectTransform* rect = Box("box");
        UIAnimation* tween = UIAnimation::PositionX(rect, 0, 1, 1);
        tween->style = c.style;
        // The curve is set for the other styles too, and they have to ignore it: Linear at half
        // time gives 0.5, not 1.2.
        tween->animationCurve = overshoot;
        tween->Play();
        Run(c.seconds);
        EXPECT_FLOAT_EQ(rect->AnchoredPosition().x, c.expected);
        rect->GetGameObject()->Destroy();
    }
}

// Pairs a type with a reader for the property it drives, so one loop can check them in the same
// way.
struct PropertyCase {
    UIAnimationType type;
    std::function<float(RectTransform&)> read;
};

TEST_F(UIAnimationTest, EachTypeDrivesItsOwnPropertyAndKeepsTheOthers) {
    const PropertyCase cases[] = {
        {UIAnimationType::PositionX, [](RectTransform& r) { return r.AnchoredPosition().x; }},
        {UIAnimationType::PositionY, [](RectTransform& r) { return r.AnchoredPosition().y; }},
        {UIAnimationType::ScaleX, [](RectTransform& r) { return r.LocalScale().x; }},
        {UIAnimationType::ScaleY, [](RectTransform& r) { return r.LocalScale().y; }},
        {UIAnimationType::RotationZ, [](RectTransform& r) { return r.LocalRotation(); }},
        {UIAnimationType::Width, [](RectTransform& r) { return r.SizeDelta().x; }},
        {UIAnimationType::Height, [](RectTransform& r) { return r.SizeDelta().y; }},
        {UIAnimationType::Alpha,
         [](RectTransform& r) { return r.GetGameObject()->GetComponent<CanvasGroup>()->Alpha(); }},
    };
    for (const PropertyCase& c : cases) {
        SCOPED_TRACE(UIAnimationTypeName(c.type));
        RectTransform* rect = Box(canvasObject, "box", 7, 8, 50, 60);
        rect->SetLocalScale({3, 3});
        // The alpha tween needs a CanvasGroup to write to. The other types get one as well, which
        // keeps the setup the same for the whole table.
        rect->GetGameObject()->AddComponent<CanvasGroup>();
        UIAnimation* tween = UIAnimation::GetOrAddAnimation(rect->GetGameObject(), c.type);
        tween->fromValue = 2;
        tween->toValue = 4;
        tween->duration = 1;
        tween->Play();
        Run(0.5f);
        // Half way from 2 to 4 is 3. This holds for alpha as well, so the value is not limited to
        // 1 on its way to the group.
        EXPECT_FLOAT_EQ(c.read(*rect), 3);
        const Vector2 position = rect->AnchoredPosition();
        const Vector2 size = rect->SizeDelta();
        const Vector2 scale = rect->LocalScale();
        const float kept[] = {position.x, position.y, scale.x, scale.y, rect->LocalRotation(),
                              size.x,     size.y};
        const float original[] = {7, 8, 3, 3, 0, 50, 60};
        // The index is compared with the numeric value of the type, so both arrays must keep the
        // order of the enum: position, scale, rotation, size. The driven property is skipped.
        // Alpha is not in the arrays, so its case checks the full set.
        for (int i = 0; i < 7; ++i) {
            if (i != static_cast<int>(c.type)) {
                EXPECT_EQ(kept[i], original[i]) << "property " << i;
            }
        }
        rect->GetGameObject()->Destroy();
    }
}

TEST_F(UIAnimationTest, ColorBlendsEveryChannelAndClampsTheFactor) {
    auto* image = Box("box")->GetGameObject()->AddComponent<Image>();
    UIAnimation* tween = UIAnimation::Color(image, {0, 0, 0, 0}, {1, 0.5f, 0.25f, 1}, 1);
    tween->style = UIAnimationStyle::Custom;
    // The factor is 1.5 at three quarters of the run. Unlike a position, a colour has its factor
    // limited to 1, so the image shows the end colour there instead of going past it. The channels
    // have different end values, which would expose a mixed-up channel.
    tween->animationCurve = {{0, 0, 0, 0}, {0.5f, 0.5f, 0, 0}, {0.75f, 1.5f, 0, 0}, {1, 1, 0, 0}};
    tween->Play();
    Run(0.5f);
    EXPECT_EQ(image->GetColor(), (Color{0.5f, 0.25f, 0.125f, 0.5f}));
    Run(0.25f);
    EXPECT_EQ(image->GetColor(), (Color{1, 0.5f, 0.25f, 1}));
}

TEST_F(UIAnimationTest, ZeroDurationWritesTheEndOnTheFirstFrameAndFinishes) {
    RectTransform* rect = Box("box");
    UIAnimation* tween = UIAnimation::PositionY(rect, 5, 9, 0);
    std::vector<GameObject*> finished;
    tween->OnAnimationFinished += [&finished](GameObject* element) { finished.push_back(element); };
    tween->Play();
    // Play itself writes nothing here. The start value 5 does not appear at all, since the first
    // frame goes straight to 9.
    EXPECT_EQ(rect->AnchoredPosition().y, 0);
    platform.RunFrame();
    EXPECT_EQ(rect->AnchoredPosition().y, 9);
    // The callback receives the object that was animated, once, and the tween is gone by the end
    // of the same frame.
    EXPECT_EQ(finished, std::vector<GameObject*>{rect->GetGameObject()});
    EXPECT_EQ(TweenCount(rect->GetGameObject()), 0);
}

TEST_F(UIAnimationTest, ReverseLoopRunsBackAndForthWithoutFinishing) {
    RectTransform* rect = Box("box");
    UIAnimation* tween = UIAnimation::PositionX(rect, 0, 1, 1);
    tween->loopType = UIAnimationLoopType::Reverse;
    int finished = 0;
    tween->OnAnimationFinished += [&finished](GameObject*) { ++finished; };
    tween->Play();
    // Sampled every half second: up to 1 after one second, back to 0 after two, then up again.
    // Reaching either end counts as a turn, not a finish, so the tween stays on the object.
    const float expected[] = {0.5f, 1, 0.5f, 0, 0.5f, 1};
    for (float value : expected) {
        Run(0.5f);
        EXPECT_FLOAT_EQ(rect->AnchoredPosition().x, value);
    }
    EXPECT_EQ(finished, 0);
    EXPECT_TRUE(tween->IsPlaying());
    EXPECT_EQ(TweenCount(rect->GetGameObject()), 1);
}

TEST_F(UIAnimationTest, RepeatLoopStartsOverFromItsStartOrFromWhereItEnded) {
    RectTransform* fixedStart = Box("fixed");
    UIAnimation* fixedTween = UIAnimation::PositionX(fixedStart, 0, 1, 1);
    fixedTween->loopType = UIAnimationLoopType::Repeat;
    fixedTween->Play();
    RectTransform* currentStart = Box("current");
    UIAnimation* currentTween = UIAnimation::PositionX(currentStart, 1, 1);
    currentTween->loopType = UIAnimationLoopType::Repeat;
    currentTween->Play();
    // One and a half seconds is half way into the second run. The tween with a fixed start jumped
    // back to 0 and is at 0.5. The other took its start from the current x, which was 1 by then,
    // so it runs from 1 to 1 and stands still while still playing.
    Run(1.5f);
    EXPECT_FLOAT_EQ(fixedStart->AnchoredPosition().x, 0.5f);
    EXPECT_FLOAT_EQ(currentStart->AnchoredPosition().x, 1);
    EXPECT_TRUE(fixedTween->IsPlaying());
    EXPECT_TRUE(currentTween->IsPlaying());
}

TEST_F(UIAnimationTest, StaticConstructorReusesALiveTweenWithItsFinishCallback) {
    auto* group = Box("panel")->GetGameObject()->AddComponent<CanvasGroup>();
    UIAnimation* first = UIAnimation::Alpha(group, 0, 1, 1);
    int finished = 0;
    first->OnAnimationFinished += [&finished](GameObject*) { ++finished; };
    first->style = UIAnimationStyle::EaseIn;
    first->Play();
    Run(0.5f);
    EXPECT_FLOAT_EQ(group->Alpha(), 0.125f);

    // The object still carries a live alpha tween, so the call returns that one. Its style and
    // callback survive, which means a caller that reuses a tween also inherits earlier settings
    // and listeners.
    UIAnimation* second = UIAnimation::Alpha(group, 0, 1, 1);
    EXPECT_EQ(second, first);
    EXPECT_EQ(second->style, UIAnimationStyle::EaseIn);
    // Playing again restarts from 0: half a second later alpha is 0.5^3 = 0.125 once more. The
    // interrupted first run does not report a finish, so the count ends at 1.
    second->Play();
    Run(0.5f);
    EXPECT_FLOAT_EQ(group->Alpha(), 0.125f);
    Run(0.5f);
    EXPECT_FLOAT_EQ(group->Alpha(), 1);
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(TweenCount(group->GetGameObject()), 0);
}

TEST_F(UIAnimationTest, TheFormWithoutAStartTakesTheCurrentValueWhenPlayed) {
    RectTransform* rect = Box(canvasObject, "box", 0, 0, 40, 10);
    UIAnimation* tween = UIAnimation::Width(rect, 80, 1);
    // The width changes between creating and playing the tween. A start read at creation would
    // give (40 + 80) / 2 = 60 at half time, while one read by Play gives (60 + 80) / 2 = 70.
    rect->SetSizeDelta({60, 10});
    tween->Play();
    Run(0.5f);
    EXPECT_FLOAT_EQ(rect->SizeDelta().x, 70);
    EXPECT_TRUE(tween->useCurrentFrom);
    EXPECT_TRUE(tween->destroyOnFinish);
}

// Names a type, whether the target gets a RectTransform, and the exact error expected. The colour
// and alpha cases do get one, so the part they lack is the Graphic or the CanvasGroup.
struct MissingPartCase {
    UIAnimationType type;
    bool withRect;
    const char* message;
};

TEST_F(UIAnimationTest, PlayWithoutTheNeededPartLogsAndDoesNotStart) {
    const MissingPartCase cases[] = {
        {UIAnimationType::Width, false,
         "[UIAnimation] Cannot play Width animation on target: the object has no RectTransform "
         "component."},
        {UIAnimationType::PositionX, false,
         "[UIAnimation] Cannot play PositionX animation on target: the object has no "
         "RectTransform component."},
        {UIAnimationType::Color, true,
         "[UIAnimation] Cannot play Color animation on target: the object has no Graphic "
         "component."},
        {UIAnimationType::Alpha, true,
         "[UIAnimation] Cannot play Alpha animation on target: the object has no CanvasGroup "
         "component."},
    };
    for (const MissingPartCase& c : cases) {
        SCOPED_TRACE(c.message);
        // Created anew for each case, so an error from an earlier case does not count.
        LogCapture log;
        GameObject* target = canvasObject->CreateChild("target");
        if (c.withRect) {
            target->AddComponent<RectTransform>();
        }
        // Adding a tween to an unsuitable object is accepted; the check happens in Play, which
        // logs and leaves the tween idle.
        UIAnimation* tween = UIAnimation::GetOrAddAnimation(target, c.type);
        tween->duration = 1;
        tween->Play();
        EXPECT_EQ(log.Messages(LogType::Error), std::vector<std::string>{c.message});
        EXPECT_FALSE(tween->IsPlaying());
        target->Destroy();
    }
}

TEST_F(UIAnimationTest, StopLeavesTheValueWhereItIsAndCallsNothing) {
    RectTransform* rect = Box("box");
    UIAnimation* tween = UIAnimation::PositionX(rect, 0, 8, 1);
    int finished = 0;
    tween->OnAnimationFinished += [&finished](GameObject*) { ++finished; };
    tween->Play();
    Run(0.25f);
    tween->Stop();
    // Long enough to reach the end if the tween were still running. It stays at 2, a quarter of
    // the way to 8, and remains on the object because stopping does not remove it.
    Run(1);
    EXPECT_FLOAT_EQ(rect->AnchoredPosition().x, 2);
    EXPECT_EQ(finished, 0);
    EXPECT_EQ(TweenCount(rect->GetGameObject()), 1);
}

TEST_F(UIAnimationTest, StartDelayWaitsAndStartOnFirstFrameShowsTheStartAtOnce) {
    RectTransform* rect = Box(canvasObject, "box", 3, 0, 10, 10);
    UIAnimation* tween = UIAnimation::PositionX(rect, 10, 20, 1);
    tween->startDelay = 0.5f;
    // Makes Play write the start value 10 at once instead of leaving the box at 3 during the
    // delay.
    tween->startOnFirstFrame = true;
    tween->Play();
    EXPECT_EQ(rect->AnchoredPosition().x, 10);
    // A tween waiting out its delay does not count as playing, so IsPlaying cannot tell it from a
    // stopped one.
    EXPECT_FALSE(tween->IsPlaying());
    Run(0.5f);
    EXPECT_EQ(rect->AnchoredPosition().x, 10);
    EXPECT_TRUE(tween->IsPlaying());
    Run(0.5f);
    EXPECT_FLOAT_EQ(rect->AnchoredPosition().x, 15);
}

TEST_F(UIAnimationTest, StopDuringTheStartDelayKeepsTheTweenFromStarting) {
    RectTransform* rect = Box(canvasObject, "box", 3, 0, 10, 10);
    UIAnimation* tween = UIAnimation::PositionX(rect, 10, 20, 1);
    tween->startDelay = 0.5f;
    tween->Play();
    Run(0.25f);
    // Stop has to cancel the pending start as well as a running tween. No start value was written
    // during the delay, so the box is still at its original x of 3.
    tween->Stop();
    Run(1);
    EXPECT_FALSE(tween->IsPlaying());
    EXPECT_EQ(rect->AnchoredPosition().x, 3);
}

TEST_F(UIAnimationTest, PlayOnStartPlaysBeforeTheFirstFrame) {
    RectTransform* rect = Box("box");
    auto* tween = rect->GetGameObject()->AddComponent<UIAnimation>();
    tween->type = UIAnimationType::PositionY;
    tween->toValue = 4;
    tween->duration = 0.5f;
    // The fields are filled in after AddComponent but before the first frame, which is when the
    // tween reads them and starts.
    tween->playOnStart = true;
    Run(0.25f);
    EXPECT_FLOAT_EQ(rect->AnchoredPosition().y, 2);
    Run(0.5f);
    EXPECT_FLOAT_EQ(rect->AnchoredPosition().y, 4);
    // A tween added as a plain component stays after finishing, unlike one from a static
    // constructor.
    EXPECT_EQ(TweenCount(rect->GetGameObject()), 1);
}

TEST_F(UIAnimationTest, TweensAreFoundPlayedStoppedAndDestroyedById) {
    GameObject* element = Box("box")->GetGameObject();
    element->AddComponent<CanvasGroup>();
    // Adds a new component per call, so tweens of different types can share an id on one object.
    auto add = [element](UIAnimationType type, const char* id) {
        auto* tween = element->AddComponent<UIAnimation>();
        tween->type = type;
        tween->id = id;
        tween->duration = 1;
        return tween;
    };
    UIAnimation* moveX = add(UIAnimationType::PositionX, "show");
    UIAnimation* fade = add(UIAnimationType::Alpha, "show");
    UIAnimation* other = add(UIAnimationType::PositionY, "hide");

    // The result keeps the order in which the tweens were added.
    EXPECT_EQ(UIAnimation::GetAnimationsById(element, "show"),
              (std::vector<UIAnimation*>{moveX, fade}));
    EXPECT_EQ(UIAnimation::GetAnimation(element, UIAnimationType::PositionY), other);
    UIAnimation::PlayAllById(element, "show");
    EXPECT_TRUE(moveX->IsPlaying());
    EXPECT_TRUE(fade->IsPlaying());
    EXPECT_FALSE(other->IsPlaying());
    UIAnimation::StopAllById(element, "show");
    EXPECT_FALSE(moveX->IsPlaying());

    int finished = 0;
    fade->OnAnimationFinished += [&finished](GameObject*) { ++finished; };
    UIAnimation::DestroyAllAnimations(element);
    // No frame has run since the destroy call, so lookups have to leave out destroyed tweens at
    // once. Otherwise the constructor below would hand back the old one instead of making a new
    // one.
    EXPECT_EQ(UIAnimation::GetAnimation(element, UIAnimationType::Alpha), nullptr);
    UIAnimation* fresh = UIAnimation::Alpha(element->GetComponent<CanvasGroup>(), 0, 1);
    EXPECT_NE(fresh, fade);
    // Gives the removal time to complete. One tween is left, the new one, and destroying the old
    // ones raised no finish callback.
    platform.RunFrames(2);
    EXPECT_EQ(finished, 0);
    EXPECT_EQ(TweenCount(element), 1);
}

TEST_F(UIAnimationTest, SwapTextFadesOutSwapsAndFadesBackIn) {
    auto* text = Box("label")->GetGameObject()->AddComponent<Text>();
    text->SetText("old");
    text->SetColor({1, 0, 0, 0.5f});
    UIAnimation::SwapText(text, "new", 1);
    Run(0.25f);
    EXPECT_EQ(text->GetText(), "old");
    // The swap takes one second, half of it fading out. The fade starts from alpha 1 rather than
    // the label's own 0.5: EaseOut has covered 0.875 at its middle, which leaves 0.125.
    EXPECT_FLOAT_EQ(text->GetColor().a, 0.125f);
    Run(0.25f);
    EXPECT_EQ(text->GetText(), "new");
    EXPECT_FLOAT_EQ(text->GetColor().a, 0);
    Run(0.25f);
    EXPECT_FLOAT_EQ(text->GetColor().a, 0.875f);
    Run(0.25f);
    // The fade in ends at full alpha, so the original 0.5 is not restored, while the other
    // channels are unchanged.
    EXPECT_EQ(text->GetColor(), (Color{1, 0, 0, 1}));
    EXPECT_EQ(TweenCount(text->GetGameObject()), 0);
}

}  // namespace
}  // namespace tessera::testing
