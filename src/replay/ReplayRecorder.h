#pragma once

#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "core/EventManager.h"
#include "core/SingletonComponent.h"
#include "engine/runtime/Subscription.h"

namespace tessera {

class LevelData;

// Remembers the order in which the player coloured each picture, one file per picture next to
// the saves. Files are written when the save manager saves (interval, pause, quit) and when a
// picture is finished; a restart forgets the order. A picture coloured before it was recorded,
// or whose file is unreadable, has no replay: only an order that covers every coloured region,
// from the blank picture on, is ever offered.
class ReplayRecorder : public SingletonComponent<ReplayRecorder> {
public:
    // The order the picture's coloured regions were filled in; absent unless it holds exactly
    // the regions the picture's progress has.
    std::optional<std::vector<int>> Replay(LevelData& level);
    bool HasReplay(LevelData& level) { return Replay(level).has_value(); }

    // Writes the orders changed since they were last written.
    void WriteChanged();

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    struct Entry {
        std::vector<int> order;
        bool changed = false;
    };

    void OnRegionColored(LevelData& level, int regionId);
    void OnLevelCompleted(const std::string& eventId, const EventData& data);
    void OnLevelProgressDeleted(const std::string& eventId, const EventData& data);
    void Listen();
    // Reads the level's file the first time the level is asked about.
    Entry& EntryFor(const std::string& levelId);
    void Write(const std::string& levelId, Entry& entry);
    void KeepFileAside(const std::string& levelId);

    std::map<std::string, Entry> entries_;
    // Levels whose last write failed, reported once until one succeeds.
    std::set<std::string> failingLevels_;
    Subscription saved_;
    Subscription colored_;
    Subscription completed_;
    Subscription deleted_;
};

}  // namespace tessera
