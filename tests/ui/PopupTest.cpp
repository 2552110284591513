/*
 * Takes single popups through Hidden, Showing, Shown and Hidding without going through the
 * manager. One popup fades and the other also scales its panel, both over two frames, so one frame
 * after a call shows the halfway values. Show is accepted only from Hidden and keeps the callback
 * of that opening, and the first Hide after it uses the callback up. The object stays active until
 * the closing animation has ended.
 */
#include "ui/Popup.h"

#include <gtest/gtest.h>

#include <any>
#include <string>
#include <vector>

#include "ScreenKit.h"

namespace tessera::testing {
namespace {

class PopupTest : public ScreenKit {
protected:
    PopupTest() {
        AddScreen("main");
        popup = AddPopup("level_selected");
        zoom = AddPopup("settings", true, PopupAnimType::Zoom);
        zoom->animCurve = AnimationCurve{{0, 0, 2, 2}, {1, 1, 0, 0}};
        // The first frame brings the popups into their closed state, on which every test here
        // builds.
        platform.RunFrame();
    }
    static bool Active(Popup* which) { return which->GetGameObject()->ActiveSelf(); }
    static Vector2 PanelScale(Popup* which) { return which->animContainer->LocalScale(); }

    JournalPopup* popup = nullptr;
    JournalPopup* zoom = nullptr;
};

TEST_F(PopupTest, StartsClosedInactiveAndTransparent) {
    EXPECT_EQ(popup->State(), PopupState::Hidden);
    EXPECT_FALSE(Active(popup));
    EXPECT_EQ(Alpha(popup), 0);
}

TEST_F(PopupTest, FadeOpensAndClosesThroughEveryState) {
    ASSERT_TRUE(popup->Show(PopupData{std::string("cat01")}));
    EXPECT_EQ(popup->State(), PopupState::Showing);
    EXPECT_TRUE(Active(popup));
    EXPECT_EQ(Alpha(popup), 0);
    ASSERT_TRUE(popup->lastInData.has_value());
    EXPECT_EQ(std::any_cast<std::string>(popup->lastInData->at(0)), "cat01");
    platform.RunFrame();
    // The opening fade is linear, so half the time gives 0.5. The closing fade below eases out: at
    // half time it has covered 1 - 0.5^3 = 0.875 of the way, which leaves an alpha of 0.125.
    EXPECT_EQ(Alpha(popup), 0.5f);
    platform.RunFrame();
    EXPECT_EQ(popup->State(), PopupState::Shown);

    popup->Hide(false);
    EXPECT_EQ(popup->State(), PopupState::Hidding);
    EXPECT_EQ(Alpha(popup), 1);
    platform.RunFrame();
    EXPECT_EQ(Alpha(popup), 0.125f);
    EXPECT_TRUE(Active(popup));
    platform.RunFrame();
    EXPECT_EQ(popup->State(), PopupState::Hidden);
    EXPECT_FALSE(Active(popup));
}

TEST_F(PopupTest, ZoomScalesThePanelWithTheCurveAndIsShownWhenTheScaleEnds) {
    ASSERT_TRUE(zoom->Show());
    EXPECT_EQ(PanelScale(zoom), (Vector2{0, 0}));
    EXPECT_FALSE(zoom->lastInData.has_value());
    platform.RunFrame();
    // Taken from an equal curve, so the check is that the panel follows animCurve, whatever value
    // the curve has there. The alpha eases out separately and is at 0.875 by then.
    const float halfway = AnimationCurve{{0, 0, 2, 2}, {1, 1, 0, 0}}.Evaluate(0.5f);
    EXPECT_EQ(PanelScale(zoom), (Vector2{halfway, halfway}));
    EXPECT_EQ(Alpha(zoom), 0.875f);
    EXPECT_EQ(zoom->State(), PopupState::Showing);
    platform.RunFrame();
    EXPECT_EQ(PanelScale(zoom), (Vector2{1, 1}));
    EXPECT_EQ(zoom->State(), PopupState::Shown);

    zoom->Hide(true);
    Settle();
    // Closing a zoom popup leaves the panel at full scale; it is not shrunk again.
    EXPECT_EQ(PanelScale(zoom), (Vector2{1, 1}));
    EXPECT_EQ(zoom->State(), PopupState::Hidden);
}

TEST_F(PopupTest, HideWhileOpeningCutsTheOpeningShort) {
    for (JournalPopup* which : {popup, zoom}) {
        const std::string name = which->GetGameObject()->Name();
        which->Show();
        platform.RunFrame();
        // The scale at the moment of hiding must remain to the end. An opening animation left
        // running would move the zoom panel on towards full size.
        const Vector2 scale = PanelScale(which);
        which->Hide(true);
        EXPECT_EQ(which->State(), PopupState::Hidding) << name;
        Settle();
        EXPECT_EQ(which->State(), PopupState::Hidden) << name;
        EXPECT_EQ(PanelScale(which), scale) << name;
    }
}

TEST_F(PopupTest, ShowIsRefusedUnlessClosed) {
    ASSERT_TRUE(popup->Show());
    EXPECT_FALSE(popup->Show());
    Settle();
    EXPECT_FALSE(popup->Show());
    popup->Hide(true);
    EXPECT_FALSE(popup->Show());
    Settle();
    EXPECT_TRUE(popup->Show());
    // Four of the six calls were refused, while opening, shown and closing, and must not have
    // reached OnShowing.
    EXPECT_EQ(popup->showings, 2);
}

TEST_F(PopupTest, TheCallbackOfAnOpeningIsToldExactlyOnce) {
    std::vector<ClosedCall> calls;
    std::vector<ClosedCall> refused;
    popup->Show(std::nullopt, Recorder(calls));
    popup->Show(std::nullopt, Recorder(refused));
    popup->HideWithAction("continue");
    // The popup is already closing, so this cancel must neither call the callback again nor
    // replace the result of HideWithAction. The Hide after Settle meets a closed popup and is
    // ignored as well.
    popup->Hide(true);
    Settle();
    popup->Hide(true);

    ASSERT_EQ(calls.size(), 1u);
    EXPECT_FALSE(calls[0].cancelled);
    ASSERT_TRUE(calls[0].outData.has_value());
    ASSERT_EQ(calls[0].outData->size(), 1u);
    EXPECT_EQ(std::any_cast<std::string>(calls[0].outData->at(0)), "continue");
    EXPECT_TRUE(refused.empty());

    // This opening has no callback. The one from the first opening must be forgotten by now, or
    // closing would add a second call.
    popup->Show();
    popup->Hide(true);
    EXPECT_EQ(calls.size(), 1u);
}

TEST_F(PopupTest, HideOfAClosedPopupDoesNothing) {
    popup->Hide(true);
    EXPECT_EQ(popup->State(), PopupState::Hidden);
    EXPECT_FALSE(Active(popup));
    // Not even an animation may be started, as it would run on an inactive object.
    EXPECT_EQ(TweenCount(popup->GetGameObject()), 0);
}

}  // namespace
}  // namespace tessera::testing
