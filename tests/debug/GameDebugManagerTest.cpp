/*
 * Follows log lines into the debug console and checks its tabs, panel and lifetime. A line comes
 * in through the static GameDebugManager functions, through AdsLog, or as an exception in the
 * engine log; LogCapture shows what reached the engine log and the console's LogView what reached
 * the screen. The static functions work through a single console instance, so a test that needs
 * one builds it in its own HeadlessPlatform and runs a frame to start it. Lines written on the
 * main thread appear at once, those from other threads at the next frame.
 */
#include "debug/GameDebugManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <ostream>
#include <stdexcept>
#include <thread>
#include <vector>

#include "ConsoleFixture.h"
#include "ads/AdsLog.h"
#include "engine/ui/Input.h"
#include "support/LogCapture.h"

namespace tessera::testing {
namespace {

// These repeat the colours that BuildConsole gives the console, so change them together.
constexpr Color kWarning = Color::FromBytes(255, 200, 0);
constexpr Color kError = Color::FromBytes(255, 0, 0);

std::vector<std::string> TabNames(const GameDebugManager& console) {
    std::vector<std::string> names;
    for (const TabItem* tab : console.Tabs()) {
        names.push_back(tab->tabText->GetText());
    }
    return names;
}

TEST(GameDebugManagerTest, WithDebuggingOffItLogsNothingButStillBuildsItsTabs) {
    HeadlessPlatform platform{{}};
    ConsoleParts parts = BuildConsole(platform.GetScene(), false);
    AddItem(parts, "Ads");
    platform.RunFrame();

    LogCapture log;
    GameDebugManager::Log("MobileAdsManager", "Waiting for internet connection...");
    GameDebugManager::LogWarning("MobileAdsManager", "Banner ads are not enabled");
    GameDebugManager::LogError("MobileAdsManager", "Network error: timeout");
    // The engine records an exception with or without a console, which is why one captured line is
    // expected below while the three console lines leave no trace.
    Log::Exception(std::runtime_error("boom"));
    platform.RunFrame();

    EXPECT_EQ(log.Lines().size(), 1u) << "only the engine's own exception line";
    EXPECT_TRUE(parts.console->logText->Empty());
    EXPECT_FALSE(parts.panel->ActiveSelf());
    // Tabs do not depend on debugging being on, and the console's own "Logs" tab comes before the
    // added items.
    EXPECT_EQ(TabNames(*parts.console), (std::vector<std::string>{"Logs", "Ads"}));
}

// The ads code writes through its own log, which the console takes in.
TEST(GameDebugManagerTest, AnAdsLineGoesToTheEngineLogAndTheViewWithItsTagAndNoColour) {
    HeadlessPlatform platform{{}};
    ConsoleParts parts = BuildConsole(platform.GetScene(), true);
    platform.RunFrame();
    EXPECT_TRUE(parts.panel->ActiveSelf());

    LogCapture log;
    AdsLog::Log("MobileAdsManager", "Waiting for internet connection...");

    EXPECT_TRUE(
        log.Contains(LogType::Info, "[MobileAdsManager] Waiting for internet connection..."));
    // No frame has run since the line was written: on the main thread it joins the view within the
    // call.
    EXPECT_EQ(parts.console->logText->Lines(),
              std::vector<std::string>{"[MobileAdsManager] Waiting for internet connection..."});
    EXPECT_EQ(parts.console->logText->LineColors()[0], std::nullopt);
}

struct LevelCase {
    const char* name;
    // The three log functions are static and share one signature, tag first and message second, so
    // a plain function pointer can select the level.
    void (*write)(std::string_view, std::string_view);
    LogType engineType;
    // Becomes the console's enableTextColor. When it is off, warnings and errors lose their colour
    // in the view but keep their level in the engine log.
    bool textColor;
    std::optional<Color> color;
};

void PrintTo(const LevelCase& level, std::ostream* out) {
    *out << level.name;
}

class GameDebugManagerLevelTest : public ::testing::TestWithParam<LevelCase> {};

TEST_P(GameDebugManagerLevelTest, WritesAtItsLevelAndColoursOnlyWarningsAndErrors) {
    const LevelCase& level = GetParam();
    HeadlessPlatform platform{{}};
    ConsoleParts parts = BuildConsole(platform.GetScene(), true, level.textColor);
    platform.RunFrame();

    LogCapture log;
    level.write("ZelvoAds", "message");

    EXPECT_TRUE(log.Contains(level.engineType, "[ZelvoAds] message"));
    // Stops the test when the view is empty, since index 0 below would then be out of range.
    ASSERT_EQ(parts.console->logText->Lines().size(), 1u);
    EXPECT_EQ(parts.console->logText->LineColors()[0], level.color);
}

INSTANTIATE_TEST_SUITE_P(
    Levels, GameDebugManagerLevelTest,
    ::testing::Values(LevelCase{"Info", &GameDebugManager::Log, LogType::Info, true, std::nullopt},
                      LevelCase{"Warning", &GameDebugManager::LogWarning, LogType::Warning, true,
                                kWarning},
                      LevelCase{"Error", &GameDebugManager::LogError, LogType::Error, true, kError},
                      LevelCase{"WarningUncoloured", &GameDebugManager::LogWarning,
                                LogType::Warning, false, std::nullopt},
                      LevelCase{"ErrorUncoloured", &GameDebugManager::LogError, LogType::Error,
                                false, std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

// The view keeps a line's colour beside its text, so tags typed into a message remain ordinary
// characters and cannot recolour it.
TEST(GameDebugManagerTest, MarkupInAMessageIsShownAsTextNotAsColour) {
    HeadlessPlatform platform{{}};
    ConsoleParts parts = BuildConsole(platform.GetScene(), true);
    platform.RunFrame();

    GameDebugManager::Log("Tag", "<color=#ff0000ff>red?</color> <b>bold?</b>");

    EXPECT_EQ(parts.console->logText->Lines(),
              std::vector<std::string>{"[Tag] <color=#ff0000ff>red?</color> <b>bold?</b>"});
    EXPECT_EQ(parts.console->logText->LineColors()[0], std::nullopt);
}

// The ordinary warning stays out of the view. The exception enters with its message alone, without
// a tag, and in the error colour.
TEST(GameDebugManagerTest, CapturesOnlyExceptionsOfTheEngineLogAsErrors) {
    HeadlessPlatform platform{{}};
    ConsoleParts parts = BuildConsole(platform.GetScene(), true);
    platform.RunFrame();

    Log::Warning("an ordinary warning");
    Log::Exception(std::runtime_error("boom"));

    EXPECT_EQ(parts.console->logText->Lines(), std::vector<std::string>{"boom"});
    EXPECT_EQ(parts.console->logText->LineColors()[0], kError);
}

TEST(GameDebugManagerTest, LinesFromOtherThreadsJoinTheViewOnTheMainThreadInOrder) {
    HeadlessPlatform platform{{}};
    ConsoleParts parts = BuildConsole(platform.GetScene(), true);
    platform.RunFrame();

    LogCapture log;
    // The lines alternate between console calls and an engine exception, so the test holds both
    // ways in to one common order.
    std::thread sdk([] {
        GameDebugManager::Log("AdMob", "first");
        Log::Exception(std::runtime_error("second"));
        GameDebugManager::LogWarning("AdMob", "third");
    });
    // Joined before the checks, so an empty view means that the lines are waiting and not that the
    // thread has yet to write them.
    sdk.join();
    EXPECT_TRUE(parts.console->logText->Empty()) << "nothing is added off the main thread";
    // The engine log has the line already, without a frame; only the view waits for the main
    // thread.
    EXPECT_TRUE(log.Contains(LogType::Info, "[AdMob] first"));

    platform.RunFrame();
    EXPECT_EQ(parts.console->logText->Lines(),
              (std::vector<std::string>{"[AdMob] first", "second", "[AdMob] third"}));
}

// The ads SDK's and the web request's threads keep logging while a tester turns the console on
// and closes it again; the thread sanitizer build runs this to find a line that races the
// console's listener or its hand-over.
TEST(GameDebugManagerTest, OtherThreadsLogWhileConsolesOpenAndClose) {
    HeadlessPlatform platform{{}};
    // A global switch that outlives the test, so it is set back once the writers have ended.
    Log::SetEcho(false);
    std::atomic<bool> stop{false};
    std::atomic<int> written{0};
    std::vector<std::thread> writers;
    for (int i = 0; i < 3; ++i) {
        writers.emplace_back([&] {
            while (!stop) {
                GameDebugManager::Log("AdMob", "line");
                AdsLog::LogWarning("AdMob", "warning");
                Log::Exception(std::runtime_error("boom"));
                ++written;
                // Without this pause the writers would log nonstop, and the lines waiting for the
                // main thread would pile up between frames.
                std::this_thread::sleep_for(std::chrono::microseconds(50));
            }
        });
    }
    // Even rounds start with debugging on, so EnableDebugging meets a console that is already on;
    // odd rounds turn it on while the writers are logging.
    for (int round = 0; round < 40; ++round) {
        ConsoleParts parts = BuildConsole(platform.GetScene(), round % 2 == 0);
        platform.RunFrame();
        parts.console->EnableDebugging();
        {
            // The capture lives for one frame only, so it too comes and goes while other threads
            // write.
            LogCapture log;
            platform.RunFrame();
        }
        parts.console->GetGameObject()->Destroy();
        // Lets the old console go before the next one is built, since a second console beside a
        // living one warns and stays inert.
        platform.RunFrame();
    }
    ConsoleParts kept = BuildConsole(platform.GetScene(), true);
    platform.RunFrame();
    // seen is read once, so the loop ends after 10 more finished passes, for example at 130 when
    // it began at 120. At most 3 of them were already under way, one for each writer, so at least
    // 7 ran entirely with the kept console in place.
    for (const int seen = written; written < seen + 10;) {
        std::this_thread::yield();
    }
    stop = true;
    // The writers use stop and written by reference, so they have to end before this function
    // returns. The frame after the joins brings their last waiting lines into the view.
    for (std::thread& writer : writers) {
        writer.join();
    }
    Log::SetEcho(true);
    platform.RunFrame();

    const std::vector<std::string> lines = kept.console->logText->Lines();
    EXPECT_NE(std::find(lines.begin(), lines.end(), "[AdMob] warning"), lines.end());
    EXPECT_NE(std::find(lines.begin(), lines.end(), "boom"), lines.end());
}

TEST(GameDebugManagerTest, TwoItemsGetTabsOneAndTwoAndSelectingShowsThatItemOnly) {
    HeadlessPlatform platform{{}};
    ConsoleParts parts = BuildConsole(platform.GetScene(), true);
    NamedConsoleItem* first = AddItem(parts, "First");
    NamedConsoleItem* second = AddItem(parts, "Second");
    platform.RunFrame();

    const auto& tabs = parts.console->Tabs();
    ASSERT_EQ(TabNames(*parts.console), (std::vector<std::string>{"Logs", "First", "Second"}));
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(tabs[i]->Index(), i);
    }
    EXPECT_EQ(first->initialized + second->initialized, 2);
    EXPECT_TRUE(tabs[0]->IsSelected());
    EXPECT_FALSE(parts.items->ActiveSelf()) << "the items are hidden on the log tab";

    // Selecting an item's tab shows the shared container and, inside it, that item alone. Going
    // back to the log tab hides the container as a whole.
    tabs[2]->button->OnClick();
    EXPECT_FALSE(tabs[0]->IsSelected());
    EXPECT_TRUE(tabs[2]->IsSelected());
    EXPECT_EQ(tabs[2]->bkgImage->GetColor(), tabs[2]->selectedColor);
    EXPECT_EQ(tabs[0]->bkgImage->GetColor(), tabs[0]->normalColor);
    EXPECT_TRUE(parts.items->ActiveSelf());
    EXPECT_FALSE(first->GetGameObject()->ActiveSelf());
    EXPECT_TRUE(second->GetGameObject()->ActiveSelf());

    tabs[0]->button->OnClick();
    EXPECT_TRUE(tabs[0]->IsSelected());
    EXPECT_FALSE(parts.items->ActiveSelf());
}

TEST(GameDebugManagerTest, PressingTheSelectedTabDoesNothing) {
    HeadlessPlatform platform{{}};
    ConsoleParts parts = BuildConsole(platform.GetScene(), true);
    AddItem(parts, "Ads");
    platform.RunFrame();

    // The first click hits the tab that is already selected and raises nothing. Only after a move
    // to tab 1 does a click on the log tab raise the event, so the total is 1.
    int raised = 0;
    TabItem* logs = parts.console->Tabs()[0];
    logs->OnTabSelected += [&raised](int) { ++raised; };
    logs->button->OnClick();
    EXPECT_EQ(raised, 0);
    parts.console->Tabs()[1]->button->OnClick();
    logs->button->OnClick();
    EXPECT_EQ(raised, 1);
}

TEST(GameDebugManagerTest, ASecondConsoleWarnsAndStaysInert) {
    HeadlessPlatform platform{{}};
    ConsoleParts first = BuildConsole(platform.GetScene(), true);
    // Capturing begins before the second console is made, so the warning is caught whether it
    // comes at creation or in the first frame.
    LogCapture log;
    ConsoleParts second = BuildConsole(platform.GetScene(), true);
    platform.RunFrame();

    EXPECT_TRUE(log.Contains(
        LogType::Warning,
        "[GameDebugManager] There is more than one GameDebugManager instance in the scene."));
    // The console made first keeps the instance, so the line below reaches its view and not the
    // second one's.
    EXPECT_EQ(GameDebugManager::Instance(), first.console);
    EXPECT_TRUE(second.console->Tabs().empty());
    GameDebugManager::Log("Tag", "once");
    EXPECT_EQ(first.console->logText->Lines().size(), 1u);
    EXPECT_TRUE(second.console->logText->Empty());
}

TEST(GameDebugManagerTest, EscapeClosesTheOpenPanelWhichHoldsTheKeyboardWhileShown) {
    HeadlessPlatform platform{{}};
    ConsoleParts parts = BuildConsole(platform.GetScene(), true);
    // Starts true, so finding it false later proves that the reader ran and did not see the key.
    bool escapeSeenAfter = true;
    struct EscapeReader : Component {
        bool* seen = nullptr;
        void OnUpdate() override { *seen = Input::GetKeyDown(KeyCode::Escape); }
    };
    // The pointer has to be set before the next frame, because OnUpdate writes through it without
    // a check.
    platform.GetScene().CreateObject("reader")->AddComponent<EscapeReader>()->seen =
        &escapeSeenAfter;
    platform.RunFrame();
    ASSERT_TRUE(parts.console->IsPanelShown());
    EXPECT_TRUE(Input::KeyboardTaken());

    Input::KeyDown(KeyCode::Escape);
    platform.RunFrame();
    EXPECT_FALSE(parts.console->IsPanelShown());
    // The press that closes the panel is used up by the console, so the game does not react to the
    // same Escape in that frame.
    EXPECT_FALSE(escapeSeenAfter);
    EXPECT_FALSE(Input::KeyboardTaken());

    // Debugging is already on, so F12 reopens the panel in every build; only switching debugging
    // on by key depends on the build type.
    Input::KeyDown(KeyCode::F12);
    platform.RunFrame();
    EXPECT_TRUE(parts.console->IsPanelShown());

    // Closed, the console leaves Escape to the game.
    parts.console->ShowPanel(false);
    Input::KeyDown(KeyCode::Escape);
    platform.RunFrame();
    EXPECT_TRUE(escapeSeenAfter);
}

TEST(GameDebugManagerTest, TurnedOnWhileRunningItShowsThePanelAndCapturesFromThen) {
    HeadlessPlatform platform{{}};
    ConsoleParts parts = BuildConsole(platform.GetScene(), false);
    platform.RunFrame();
    // Written while debugging is off, so it is dropped and not kept for later: the view starts
    // with "after".
    GameDebugManager::Log("Tag", "before");

    parts.console->EnableDebugging();
    GameDebugManager::Log("Tag", "after");
    Log::Exception(std::runtime_error("caught"));

    // No frame has run since EnableDebugging, so both the panel and the capture of exceptions take
    // effect within that call.
    EXPECT_TRUE(parts.console->IsPanelShown());
    EXPECT_EQ(parts.console->logText->Lines(), (std::vector<std::string>{"[Tag] after", "caught"}));
}

TEST(GameDebugManagerTest, F12InADebugBuildTurnsDebuggingOn) {
    HeadlessPlatform platform{{}};
    ConsoleParts parts = BuildConsole(platform.GetScene(), false);
    platform.RunFrame();

    // The outcome depends on NDEBUG: where it is defined the key leaves debugging off and the
    // panel hidden, otherwise it turns both on.
    Input::KeyDown(KeyCode::F12);
    platform.RunFrame();
#ifdef NDEBUG
    EXPECT_FALSE(parts.console->enableDebugging);
    EXPECT_FALSE(parts.console->IsPanelShown());
#else
    EXPECT_TRUE(parts.console->enableDebugging);
    EXPECT_TRUE(parts.console->IsPanelShown());
#endif
}

// With no console in existence, not even the engine log receives the lines, so callers may log
// without first checking for one.
TEST(GameDebugManagerTest, WithoutAConsoleTheStaticLogsDoNothing) {
    LogCapture log;
    GameDebugManager::Log("MobileAdsManager", "Waiting for internet connection...");
    GameDebugManager::LogError("MobileAdsManager", "Network error: timeout");
    EXPECT_TRUE(log.Lines().empty());
}

TEST(GameDebugManagerTest, DestroyedItStopsCapturingAndLogging) {
    HeadlessPlatform platform{{}};
    ConsoleParts parts = BuildConsole(platform.GetScene(), true);
    platform.RunFrame();
    parts.console->GetGameObject()->Destroy();
    platform.RunFrame();

    LogCapture log;
    GameDebugManager::Log("Tag", "gone");
    Log::Exception(std::runtime_error("after"));
    // The one line is the engine's own record of the exception; the console line is gone. The
    // instance is null again, which leaves room for a new console.
    EXPECT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(GameDebugManager::Instance(), nullptr);
}

}  // namespace
}  // namespace tessera::testing
