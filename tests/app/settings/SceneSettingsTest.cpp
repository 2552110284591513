/*
 * Checks the settings that are read from JSON and then copied onto scene components: screen
 * transitions, popup animations and play aids. Read() parses the values, logs what it cannot use
 * and keeps a default in its place; ApplyTo() then writes the result to a component. Transitions
 * and popups have two layers, where a named entry starts from the file's default entry and
 * overrides only the fields it gives. The components live in an empty headless scene, and the
 * tests compare their fields and the logged warnings.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "app/settings/PlayAidSettings.h"
#include "app/settings/PopupAnimationSettings.h"
#include "app/settings/ScreenTransitionSettings.h"
#include "engine/platform/HeadlessPlatform.h"
#include "screens/ColorList.h"
#include "screens/GameScreen.h"
#include "support/LogCapture.h"
#include "ui/LongPress.h"
#include "ui/Popup.h"
#include "ui/Screen.h"

namespace tessera {
namespace {

using testing::LogCapture;

TEST(ScreenTransitionSettingsTest, ScreensTakeTheirOwnPairOverTheDefault) {
    ScreenTransitionSettings settings;
    // The enum values are plain numbers in the file. Here type 0 is a fade and 1 a swipe, and
    // style 2 eases out while 3 uses the custom curve.
    settings.Read(nlohmann::json::parse(R"({
        "default": {"show": {"animate": true, "animationType": 1, "animationDuration": 0.3,
                             "animationStyle": 2},
                    "hide": {"animate": true, "animationType": 1, "animationDuration": 0.3}},
        "screens": {"game": {"show": {"animationType": 0, "animationStyle": 3,
                                      "animationCurve": [{"time": 0, "value": 0},
                                                         {"time": 1, "value": 1}]}}}
    })"));

    HeadlessPlatform platform({});
    auto* game = platform.GetScene().CreateObject("game")->AddComponent<Screen>();
    // ApplyTo gets only the screen, so the id must be set before it to find the matching entry.
    game->id = "game";
    auto* other = platform.GetScene().CreateObject("main")->AddComponent<Screen>();
    other->id = "main";
    settings.ApplyTo(*game);
    settings.ApplyTo(*other);

    EXPECT_TRUE(other->showTransition.animate);
    EXPECT_EQ(other->showTransition.animationType, TransitionAnimationType::Swipe);
    EXPECT_FLOAT_EQ(other->showTransition.animationDuration, 0.3f);
    EXPECT_EQ(other->showTransition.animationStyle, UIAnimationStyle::EaseOut);
    // A screen's own entry starts from the default and changes only what it names.
    EXPECT_TRUE(game->showTransition.animate);
    EXPECT_EQ(game->showTransition.animationType, TransitionAnimationType::Fade);
    EXPECT_FLOAT_EQ(game->showTransition.animationDuration, 0.3f);
    EXPECT_EQ(game->showTransition.animationStyle, UIAnimationStyle::Custom);
    // The curve runs from 0 at time 0 to 1 at time 1, so halfway it gives 0.5.
    EXPECT_FLOAT_EQ(game->showTransition.animationCurve.Evaluate(0.5f), 0.5f);
    // The game entry names no hide transition, so it keeps the swipe from the default.
    EXPECT_EQ(game->hideTransition.animationType, TransitionAnimationType::Swipe);
}

TEST(ScreenTransitionSettingsTest, WrongValuesAreLoggedAndKeepTheirDefaults) {
    LogCapture log;
    ScreenTransitionSettings settings;
    settings.Read(nlohmann::json::parse(R"({
        "default": {"show": {"animate": "yes", "animationType": 7, "animationDuration": -1,
                             "animationStyle": 1, "animationCurve": [{"time": 0}, 3]}},
        "screens": {"game": 5}
    })"));

    const TransitionInfo& show = settings.defaults.show;
    // With nothing valid to fall back on, the fields keep the values the type itself starts with.
    // The style of 1 is valid and is taken although its neighbours are wrong: each field is judged
    // alone.
    EXPECT_FALSE(show.animate);
    EXPECT_EQ(show.animationType, TransitionAnimationType::Fade);
    EXPECT_FLOAT_EQ(show.animationDuration, 0.0f);
    EXPECT_EQ(show.animationStyle, UIAnimationStyle::EaseIn);
    // A key without a value still counts as a key and gets no warning; the bare number 3 is not an
    // object and is dropped, which leaves one of two.
    EXPECT_EQ(show.animationCurve.Keys().size(), 1u);
    // A bad entry is not stored at all, so that screen gets the default.
    EXPECT_EQ(settings.screens.count("game"), 0u);
    const std::string where = "settings/ScreenTransitionSettings default show";
    // The whole list is compared, so the order of the warnings matters and one more or one less
    // fails the test.
    EXPECT_EQ(
        log.Messages(LogType::Warning),
        (std::vector<std::string>{
            "The setting \"animate\" in " + where + " should be true or false; keeping its default",
            "The setting \"animationType\" in " + where + " should be 0 to 1; keeping its default",
            "The setting \"animationDuration\" in " + where +
                " should not be negative; keeping its default",
            "The curve key " + where + " animationCurve[1] is not an object; skipped",
            "The screen entry settings/ScreenTransitionSettings screens.game should be an "
            "object; skipped",
        }));
}

TEST(PopupAnimationSettingsTest, PopupsTakeTheirEntryAndTheDefaultsOtherwise) {
    LogCapture log;
    PopupAnimationSettings settings;
    settings.Read(nlohmann::json::parse(R"({
        "default": {"animDuration": 0.2, "animType": 1,
                    "animCurve": [{"time": 0, "value": 0}, {"time": 1, "value": 1}]},
        "popups": {"level_selected": {"canAndroidBackClosePopup": false, "animType": 0},
                   "broken": [], "odd": {"animType": 2}}
    })"));

    HeadlessPlatform platform({});
    auto* popup = platform.GetScene().CreateObject("popup")->AddComponent<Popup>();
    // The entry gives the type and the back button rule; the duration and the curve come from the
    // default entry.
    settings.ApplyTo(*popup, "level_selected");
    EXPECT_FALSE(popup->canAndroidBackClosePopup);
    EXPECT_FLOAT_EQ(popup->animDuration, 0.2f);
    EXPECT_EQ(popup->animType, PopupAnimType::Fade);
    EXPECT_FLOAT_EQ(popup->animCurve.Evaluate(1.0f), 1.0f);

    // Applied to the same popup on purpose: the back button rule returns to true and the type to
    // zoom, so ApplyTo must write every field and not only those an entry names.
    settings.ApplyTo(*popup, "anything_else");
    EXPECT_TRUE(popup->canAndroidBackClosePopup);
    EXPECT_EQ(popup->animType, PopupAnimType::Zoom);

    // The type 2 is out of range, so the entry keeps what it started from, the zoom of the file's
    // default entry.
    EXPECT_EQ(settings.For("odd").animType, PopupAnimType::Zoom);
    EXPECT_EQ(settings.popups.count("broken"), 0u);
    EXPECT_EQ(log.Messages(LogType::Warning),
              (std::vector<std::string>{
                  "The popup entry settings/PopupAnimationSettings popups.broken should be an "
                  "object; skipped",
                  "The setting \"animType\" in settings/PopupAnimationSettings popups.odd should "
                  "be 0 to 1; keeping its default",
              }));
}

TEST(PlayAidSettingsTest, TheAidsTakeTheirValuesAndKeepDefaultsForWrongOnes) {
    struct Case {
        const char* name;
        const char* json;
        // From here on, the values expected on the components after reading and applying, then the
        // number of warnings.
        bool autoSelect;
        int findLeft;
        float pulseSeconds;
        float holdSeconds;
        std::size_t warnings;
    };
    // The second case has one fault per setting, hence 4 warnings, and its expected values are the
    // built-in defaults: on, 5 regions, 4 seconds and half a second. A pulse of 0 seconds is
    // refused just like a negative press time, because both must be more than 0.
    const Case cases[] = {
        {"authored",
         R"({"autoSelectNextColor": false, "findRegionsLeft": 3, "findPulseSeconds": 2.5,
             "longPressSeconds": 0.75})",
         false, 3, 2.5f, 0.75f, 0},
        {"wrong kinds and no time at all",
         R"({"autoSelectNextColor": 1, "findRegionsLeft": "five", "findPulseSeconds": 0,
             "longPressSeconds": -1})",
         true, 5, 4.0f, 0.5f, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LogCapture log;
        PlayAidSettings settings;
        settings.Read(nlohmann::json::parse(c.json));
        HeadlessPlatform platform({});
        GameObject* object = platform.GetScene().CreateObject("game");
        auto* game = object->AddComponent<GameScreen>();
        auto* colors = object->AddComponent<ColorList>();
        auto* hold = object->AddComponent<LongPress>();
        // The overloads serve different objects: the first fills the game screen and its colour
        // list together, the second any long press component.
        settings.ApplyTo(*game, *colors);
        settings.ApplyTo(*hold);

        EXPECT_EQ(colors->autoSelectNextColor, c.autoSelect);
        EXPECT_EQ(game->findRegionsThreshold, c.findLeft);
        EXPECT_FLOAT_EQ(game->findPulseSeconds, c.pulseSeconds);
        EXPECT_FLOAT_EQ(hold->seconds, c.holdSeconds);
        EXPECT_EQ(log.Messages(LogType::Warning).size(), c.warnings);
        // The total alone would not show which settings were refused, so one message is also
        // matched word for word. It appears once in the faulty case and not at all in the authored
        // one.
        EXPECT_EQ(log.Count("The setting \"longPressSeconds\" in settings/PlayAidSettings "
                            "should be more than 0 seconds; keeping its default"),
                  c.warnings > 0 ? 1u : 0u);
    }
}

}  // namespace
}  // namespace tessera
