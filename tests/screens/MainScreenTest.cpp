/*
 * Checks how a main screen switches between three sub screens and keeps their navigation buttons
 * in step. The fixture builds the hierarchy, registers each sub screen with its button,
 * initializes the main screen and lets the first frames pass. Tests then request a sub screen by
 * id, run part or all of the swipe, and read positions, alpha, button colours and the counters
 * kept by the sub screens.
 */
#include "screens/MainScreen.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platform/HeadlessPlatform.h"
#include "engine/runtime/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "screens/MainScreenSubNavButton.h"

namespace tessera::testing {
namespace {

// Counts the calls the main screen makes, so a test can tell one refresh from two or none. Neither
// override calls the base class.
class CountingScreen : public Screen {
public:
    int initialized = 0;
    int showings = 0;

    void Initialize() override { ++initialized; }
    void OnShowing() override { ++showings; }
};

constexpr Color kNormal = Color::FromBytes(130, 130, 130);
constexpr Color kSelected = Color::FromBytes(90, 120, 250);

// A main screen of 1000 x 800 with three sub screens that swipe in and out over one second.
// Frames last 1/8 s.
class MainScreenTest : public ::testing::Test {
protected:
    MainScreenTest() : platform({.frameTime = 0.125f}) {
        GameObject* canvas = platform.GetScene().CreateObject("canvas");
        canvas->AddComponent<Canvas>();
        GameObject* object = canvas->CreateChild("main");
        auto* rect = object->AddComponent<RectTransform>();
        rect->SetSizeDelta({1000, 800});
        main = object->AddComponent<MainScreen>();
        main->id = "main";
        for (const char* id : {"library", "works", "settings"}) {
            GameObject* child = object->CreateChild(id);
            child->AddComponent<RectTransform>()->StretchToParent();
            auto* screen = child->AddComponent<CountingScreen>();
            screen->id = id;
            // Showing and hiding get the same settings, so the incoming and the outgoing screen
            // move together for one second, which is eight frames.
            for (TransitionInfo* info : {&screen->showTransition, &screen->hideTransition}) {
                info->animate = true;
                info->animationType = TransitionAnimationType::Swipe;
                info->animationDuration = 1;
            }
            subScreens.push_back(screen);
            // The position in this list is the sub screen's index, which decides the direction of
            // a swipe. The buttons hang under the canvas, not under the main screen.
            main->subScreens.push_back({screen, NavButton(canvas, id)});
        }
        // Initialize comes after every sub screen is registered. The ten frames then last 1.25 s,
        // longer than a whole transition, so each test starts from a settled layout.
        main->Initialize();
        platform.RunFrames(10);
    }

    static MainScreenSubNavButton* NavButton(GameObject* parent, const std::string& id) {
        GameObject* object = parent->CreateChild(id + "_button");
        object->AddComponent<RectTransform>();
        auto* button = object->AddComponent<MainScreenSubNavButton>();
        button->normalColor = kNormal;
        button->selectedColor = kSelected;
        GameObject* icon = object->CreateChild("icon");
        icon->AddComponent<RectTransform>();
        button->buttonIcon = icon->AddComponent<Image>();
        GameObject* text = object->CreateChild("text");
        text->AddComponent<RectTransform>();
        button->buttonText = text->AddComponent<Text>();
        return button;
    }

    // Horizontal offset from the resting place: 0 when the screen is in position, negative to the
    // left and positive to the right.
    float X(int index) const { return subScreens[index]->RectT()->AnchoredPosition().x; }
    float Alpha(int index) const { return subScreens[index]->CG()->Alpha(); }
    // Icon and text must both have the selected colour; a button with just one of them changed
    // does not count as selected.
    bool Selected(int index) const {
        const MainScreenSubNavButton* button = main->subScreens[index].navButton.Get();
        return button->buttonIcon->GetColor() == kSelected &&
               button->buttonText->GetColor() == kSelected;
    }

    HeadlessPlatform platform;
    MainScreen* main = nullptr;
    std::vector<CountingScreen*> subScreens;
};

TEST_F(MainScreenTest, StartsOnTheFirstSubScreenWithItsButtonSelected) {
    EXPECT_EQ(main->CurrentSubScreenIndex(), 0);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(subScreens[i]->initialized, 1);
        EXPECT_EQ(Alpha(i), i == 0 ? 1.0f : 0.0f);
        EXPECT_EQ(Selected(i), i == 0);
        // Hidden sub screens stay active and are hidden by an alpha of 0, so the active flag does
        // not tell which one is current.
        EXPECT_TRUE(subScreens[i]->GetGameObject()->ActiveSelf());
    }
    EXPECT_EQ(subScreens[0]->showings, 1);
}

TEST_F(MainScreenTest, TheCurrentIdOrAnUnknownOneChangesNothing) {
    // Covers the current id, an id that no sub screen has, and an empty one. The frame after the
    // call would reveal a swipe that had started by mistake, and the showing count a needless
    // refresh.
    for (const char* id : {"library", "profile", ""}) {
        SCOPED_TRACE(id);
        main->ShowSubScreen(id);
        platform.RunFrame();
        EXPECT_EQ(main->CurrentSubScreenIndex(), 0);
        EXPECT_EQ(subScreens[0]->showings, 1);
        EXPECT_EQ(X(0), 0);
        EXPECT_EQ(Alpha(1), 0);
    }
}

// Half-way through a one-second swipe each screen is half a width from where it started.
TEST_F(MainScreenTest, ATabToTheRightSlidesInFromTheRightAndGoingBackReverses) {
    main->ShowSubScreen("settings");
    // Four frames are 0.5 s, half of the swipe. The checks accept any place between start and end,
    // so they do not depend on the easing curve.
    platform.RunFrames(4);
    EXPECT_GT(X(2), 0);
    EXPECT_LT(X(2), 1000);
    EXPECT_LT(X(0), 0);
    // The buttons change when the switch is requested, while the screens are still moving.
    EXPECT_TRUE(Selected(2));
    EXPECT_FALSE(Selected(0));
    // Together with the first four, these make 1.5 s, enough for the swipe to end exactly at 0.
    platform.RunFrames(8);
    EXPECT_EQ(X(2), 0);

    // Index 1 lies to the left of index 2, so "works" comes in from the left and "settings" leaves
    // to the right.
    main->ShowSubScreen("works");
    platform.RunFrames(4);
    EXPECT_LT(X(1), 0);
    EXPECT_GT(X(2), 0);
    platform.RunFrames(8);
    EXPECT_EQ(main->CurrentSubScreenIndex(), 1);
    EXPECT_EQ(X(1), 0);
    EXPECT_EQ(Alpha(2), 0);
    // The library, left in the first switch, must stay hidden while the other two change places.
    EXPECT_EQ(Alpha(0), 0);
}

TEST_F(MainScreenTest, ShowingTheMainScreenAgainRefreshesTheCurrentSubScreenOnce) {
    main->ShowSubScreen("works");
    platform.RunFrames(10);
    // The first showing of "works" comes from the switch itself, so the second one counted below
    // can be put down to Show.
    ASSERT_EQ(subScreens[1]->showings, 1);
    main->Hide(false, true);
    main->Show(true, true);
    EXPECT_EQ(subScreens[1]->showings, 2);
    // The library keeps the one showing from startup: the refresh goes to the current sub screen
    // and not to the first.
    EXPECT_EQ(subScreens[0]->showings, 1);
}

}  // namespace
}  // namespace tessera::testing
