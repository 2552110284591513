/*
 * Sends each level event through a GameEventManager on a headless platform, with fitting and
 * unfitting payloads. A fitting one must reach its handler once and log no error, while an
 * unfitting one must reach none and log exactly one error. The handlers are registered once,
 * before a frame is run, and then serve a whole table of cases, so the record of what was heard
 * and the captured log are cleared before each send.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/GameEventManager.h"
#include "engine/platform/HeadlessPlatform.h"
#include "support/LogCapture.h"

namespace tessera {
namespace {

using testing::LogCapture;

struct DeclarationCase {
    std::string eventId;
    EventData data;
    bool delivered;
};

TEST(GameEventManagerTest, DeclaresTheSixLevelEventsAndTheirPayloads) {
    HeadlessPlatform platform{{}};
    auto* bus = platform.GetScene().CreateObject("events")->AddComponent<GameEventManager>();
    LogCapture log;
    std::vector<std::string> heard;
    for (const std::string& eventId :
         {GameEventManager::LevelLoadingEvent, GameEventManager::LevelLoadFinishedEvent,
          GameEventManager::LevelPlayedEvent, GameEventManager::LevelCompletedEvent,
          GameEventManager::LevelProgressDeletedEvent, GameEventManager::LevelUnlockedEvent}) {
        bus->RegisterEventHandler(
            eventId, [&](const std::string& id, const EventData&) { heard.push_back(id); });
    }
    platform.RunFrame();

    // Null is enough here, since the cases expect a payload to be judged by the type it holds and
    // not by what it points at.
    LevelData* level = nullptr;
    // Count and exact type both matter: LevelLoadFinished takes a bool of either value but refuses
    // the int 1, and LevelProgressDeleted refuses a const pointer.
    const std::vector<DeclarationCase> cases = {
        {"LevelLoading", {}, true},
        {"LevelLoading", {true}, false},
        {"LevelLoadFinished", {true}, true},
        {"LevelLoadFinished", {false}, true},
        {"LevelLoadFinished", {1}, false},
        {"LevelLoadFinished", {}, false},
        {"LevelPlayed", {level}, true},
        {"LevelPlayed", {true}, false},
        {"LevelCompleted", {level}, true},
        {"LevelCompleted", {}, false},
        {"LevelProgressDeleted", {level}, true},
        {"LevelProgressDeleted", {static_cast<const LevelData*>(level)}, false},
        {"LevelUnlocked", {level}, true},
        {"LevelUnlocked", {level, level}, false},
    };
    for (const DeclarationCase& event : cases) {
        SCOPED_TRACE(event.eventId + " with " + std::to_string(event.data.size()) + " items");
        heard.clear();
        log.Clear();
        bus->SendEvent(event.eventId, event.data);
        EXPECT_EQ(heard.size(), event.delivered ? 1u : 0u);
        EXPECT_EQ(log.Messages(LogType::Error).size(), event.delivered ? 0u : 1u);
    }
}

}  // namespace
}  // namespace tessera
