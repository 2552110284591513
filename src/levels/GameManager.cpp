/*
 * Ties together taps, level progress, awards, unlocks and the daily offer, and saves them as one
 * state. A tap enters ColorRegionAt, which finds the region through the active level's triangles,
 * marks it in the level's record and, after the last region, grants awards and announces
 * completion. records_ holds the records by level id, while playedLevels_ points at the same
 * objects for levels with progress and decides which are saved. Loading works entry by entry:
 * unusable level entries are logged and skipped while the rest is restored.
 */
#include "levels/GameManager.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "core/GameEventManager.h"
#include "core/StateReader.h"
#include "currency/CurrencyManager.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Time.h"
#include "levels/DailyPicture.h"
#include "levels/GameManagerSettings.h"
#include "levels/LoadManager.h"
#include "ui/ScreenManager.h"

namespace tessera {

namespace {
const std::string kCoinsId = "coins";
const std::string kHintsId = "hints";
const char* const kDailyKey = "daily";

struct Point {
    double x = 0;
    double y = 0;
};

// A cross product whose sign tells on which side of the line through u and v the point p lies;
// zero means on the line. With u (0,0) and v (4,0), p (1,1) gives 4 and p (1,-1) gives -4.
double Side(Point p, Point u, Point v) {
    return (p.x - v.x) * (u.y - v.y) - (u.x - v.x) * (p.y - v.y);
}

// Points on an edge or a vertex are inside.
bool PointInTriangle(Point p, Point a, Point b, Point c) {
    // Besides being a quick way out, the box matters for flat triangles: with all corners on one
    // line, every point of that line has three zero sides, and only the box keeps distant ones
    // out.
    if (p.x < std::min({a.x, b.x, c.x}) || p.x > std::max({a.x, b.x, c.x}) ||
        p.y < std::min({a.y, b.y, c.y}) || p.y > std::max({a.y, b.y, c.y})) {
        return false;
    }
    const double d1 = Side(p, c, a);
    const double d2 = Side(p, b, c);
    const double d3 = Side(p, a, b);
    const bool hasNegative = d1 < 0 || d2 < 0 || d3 < 0;
    const bool hasPositive = d1 > 0 || d2 > 0 || d3 > 0;
    // Only mixed signs mean outside, so triangles wound either way are accepted.
    return !(hasNegative && hasPositive);
}
}  // namespace

void GameManager::OnCreate() {
    SaveableManager::OnCreate();
    ApplySettings();
    InitSave();
    // An instance that is not the registered one must not take over as the source of progress
    // records.
    if (Instance() == this) {
        LevelSaveDataProvider::SetCurrent(this);
    }
    if (ScreenManager* screens = ScreenManager::Instance()) {
        screenSwitching_ = screens->OnSwitchingScreens.Subscribe(
            Delegate<void(const std::string&,
                          const std::string&)>::Bind<&GameManager::OnScreenSwitching>(this));
    }
}

void GameManager::OnDestroy() {
    SaveableManager::OnDestroy();
    // Cleared only while it still points here, so a provider set by someone else stays in place.
    if (&LevelSaveDataProvider::Current() == this) {
        LevelSaveDataProvider::SetCurrent(nullptr);
    }
}

void GameManager::ApplySettings() {
    GameManagerSettings settings = GameManagerSettings::Load();
    categories = std::move(settings.categories);
    awardHints = settings.awardHints;
    numLevelsBetweenAds = settings.numLevelsBetweenAds;
}

const std::vector<LevelData*>& GameManager::AllLevels() {
    // Built once and not refreshed. The pointers refer to levels owned by categories, so
    // categories must keep the same levels after the first call.
    if (!allLevels_) {
        allLevels_.emplace();
        for (const CategoryData& category : categories) {
            for (const auto& level : category.levels) {
                allLevels_->push_back(level.get());
            }
        }
    }
    return *allLevels_;
}

LevelData* GameManager::AddUnlistedLevel(std::unique_ptr<LevelData> level) {
    // The vector holds owning pointers, so the returned address stays valid when later additions
    // make the vector grow.
    unlistedLevels_.push_back(std::move(level));
    return unlistedLevels_.back().get();
}

void GameManager::LevelSelected(LevelData* levelData) {
    if (!levelData) {
        Log::Error("[GameManager] LevelSelected | No level was given");
        return;
    }
    // Past midnight yesterday's free picture is locked again before it is judged.
    DailyLevel();
    flow_.LevelSelected(*levelData);
}

void GameManager::StartLevel(LevelData* levelData) {
    if (!levelData) {
        Log::Error("[GameManager] StartLevel | No level was given");
        return;
    }
    flow_.StartLevel(*levelData);
}

void GameManager::OnScreenSwitching(const std::string& fromId, const std::string&) {
    flow_.OnScreenSwitching(fromId);
}

bool GameManager::IsLevelPlaying(const std::string& id) const {
    return playedLevels_.contains(id);
}

std::shared_ptr<LevelSaveData> GameManager::GetLevelSaveData(const std::string& id) {
    // Asking for an unknown id creates an empty record but does not count the level as played;
    // that takes an entry in playedLevels_.
    std::shared_ptr<LevelSaveData>& record = records_[id];
    if (!record) {
        record = std::make_shared<LevelSaveData>();
    }
    // The flag is only raised here, not lowered, because a record may be unlocked just for today
    // without being in unlockedLevels_.
    if (unlockedLevels_.contains(id)) {
        record->isUnlocked = true;
    }
    return record;
}

void GameManager::SetAsideProgress(const std::string& id) {
    // Only an id that had progress causes a copy. Its entry in records_ stays, so later requests
    // still get the same object.
    if (playedLevels_.erase(id)) {
        KeepSaveFileCopy();
    }
}

void GameManager::GetMyWorksLevelDatas(std::vector<LevelData*>& out) {
    out.clear();
    std::size_t completedCount = 0;
    for (LevelData* level : AllLevels()) {
        const auto played = playedLevels_.find(level->Id());
        if (played == playedLevels_.end()) {
            continue;
        }
        if (played->second->isCompleted) {
            // Inserting at completedCount puts the level behind the completed ones found so far
            // and ahead of those in progress. Levels A to D with B and D completed come out as B,
            // D, A, C.
            out.insert(out.begin() + static_cast<std::ptrdiff_t>(completedCount++), level);
        } else {
            out.push_back(level);
        }
    }
}

std::optional<RegionColored> GameManager::ColorRegionAt(int x, int y, int colorIndex) {
    // A negative index marks regions that are never coloured, so it can never be the selection.
    LevelData* active = ActiveLevelData();
    if (!active || colorIndex < 0) {
        return std::nullopt;
    }
    const RegionData* region = GetRegionAt(x, y);
    if (!region || region->colorIndex != colorIndex) {
        return std::nullopt;
    }
    LevelData& level = *active;
    const std::shared_ptr<LevelSaveData> record = GetLevelSaveData(level.Id());
    // The insertion is also the test: a region already in the set returns here, so a repeated tap
    // announces nothing and grants nothing.
    if (!record->coloredRegions.insert(region->id).second) {
        return std::nullopt;
    }
    // The id and colour are copied, as region points into the level's file data and the steps
    // below call listeners.
    RegionColored colored{.regionId = region->id, .colorIndex = region->colorIndex};
    if (!playedLevels_.contains(level.Id())) {
        // A picture let in for free today stays playable once the player has made it theirs.
        if (level.locked && record->isUnlocked) {
            unlockedLevels_.insert(level.Id());
        }
        // The first coloured region makes the level a played one, and listeners hear of that
        // before they hear of the region.
        playedLevels_.emplace(level.Id(), record);
        GameEventManager::Announce(GameEventManager::LevelPlayedEvent, {&level});
    }
    OnRegionColored(level, colored.regionId);
    colored.completed = level.AllRegionsColored();
    if (!colored.completed) {
        return colored;
    }
    // Awards are granted and the record is marked before the event, so listeners to the completion
    // find both done.
    colored.awards = GrantFirstCompletionAwards(level);
    record->isCompleted = true;
    GameEventManager::Announce(GameEventManager::LevelCompletedEvent, {&level});
    return colored;
}

bool GameManager::TryColorRegion(int x, int y, int colorIndex, bool& levelCompleted,
                                 bool& hintsAwarded, bool& coinsAwarded) {
    const std::optional<RegionColored> colored = ColorRegionAt(x, y, colorIndex);
    // When nothing was coloured all three flags become false, so callers need not clear them
    // first.
    levelCompleted = colored && colored->completed;
    hintsAwarded = colored && colored->awards.hints;
    coinsAwarded = colored && colored->awards.coins;
    return colored.has_value();
}

RegionColored::Awards GameManager::GrantFirstCompletionAwards(LevelData& level) {
    RegionColored::Awards awards;
    // Inserting the id both checks and records the award. DeleteLevelProgress leaves
    // awardedLevels_ alone, so completing a level again after a delete earns nothing. A level that
    // earns no awards is not entered at all.
    if (!level.earnsAwards || !awardedLevels_.insert(level.Id()).second) {
        return awards;
    }
    CurrencyManager* currency = CurrencyManager::Instance();
    if (awardHints) {
        if (currency) {
            currency->Give(kHintsId, HintsAwarded);
        }
        awards.hints = true;
    }
    if (level.coinsToAward >= 1) {
        if (currency) {
            currency->Give(kCoinsId, level.coinsToAward);
        }
        awards.coins = true;
    }
    return awards;
}

const RegionData* GameManager::GetRegionAt(int x, int y) const {
    // Taps can arrive while the level is still loading, after a failed load or once the
    // loading manager has let the data go.
    const LevelData* active = ActiveLevelData();
    const LevelFileData* file = active ? active->LevelFileData() : nullptr;
    if (!file) {
        return nullptr;
    }
    for (const RegionData& region : file->regions) {
        if (RegionContainsPoint(region, x, y)) {
            return &region;
        }
    }
    return nullptr;
}

bool GameManager::RegionContainsPoint(const RegionData& region, int x, int y) {
    const RegionBounds& bounds = region.bounds;
    if (x < bounds.minX || x > bounds.maxX || y < bounds.minY || y > bounds.maxY) {
        return false;
    }
    // Vertices are measured from the corner of the region's bounds, so the pixel is moved there
    // too: with minX 100 and minY 40, pixel (105, 42) becomes (5, 2).
    const Point p{static_cast<double>(x) - bounds.minX, static_cast<double>(y) - bounds.minY};
    const auto vertexCount = region.vertices.size();
    const auto vertex = [&region](int index) {
        const Vector2& v = region.vertices[static_cast<std::size_t>(index)];
        return Point{v.x, v.y};
    };
    // A triangle with an index outside the vertex list is passed over instead of reading past its
    // end.
    const auto valid = [vertexCount](int index) {
        return index >= 0 && static_cast<std::size_t>(index) < vertexCount;
    };
    const auto& indices = region.triangles;
    // Each three indices form a triangle; an incomplete group at the end is ignored, so 7 indices
    // give the triangles starting at 0 and 3.
    for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
        const int a = indices[i];
        const int b = indices[i + 1];
        const int c = indices[i + 2];
        if (valid(a) && valid(b) && valid(c) &&
            PointInTriangle(p, vertex(a), vertex(b), vertex(c))) {
            return true;
        }
    }
    return false;
}

// The level must not be null. The id set carries the unlock into the save, while the flag makes
// the live record agree at once.
void GameManager::UnlockLevel(LevelData* levelData) {
    unlockedLevels_.insert(levelData->Id());
    levelData->LevelSaveData().isUnlocked = true;
    GameEventManager::Announce(GameEventManager::LevelUnlockedEvent, {levelData});
}

LevelData* GameManager::DailyLevel() {
    // The later of the two dates wins: with 2027-01-05 already offered, a clock showing 2027-01-03
    // still gives the 5th. Before any offer dailyDate_ is all zeros, which sorts before today's
    // date.
    const auto date = std::max(DailyPicture::LocalDate(Time::UtcNow()), dailyDate_);
    // A date restored from the save comes without a picture, so an equal date alone is not enough;
    // dailyChosen_ tells whether one was chosen in this run.
    if (!dailyChosen_ || date != dailyDate_) {
        OfferDailyLevel(date);
    }
    return dailyLevel_;
}

void GameManager::OfferDailyLevel(std::chrono::year_month_day date) {
    // The previous offer ends here, unless the player has gained the picture for good by colouring
    // or unlocking it.
    if (dailyLevel_ && !unlockedLevels_.contains(dailyLevel_->Id())) {
        dailyLevel_->LevelSaveData().isUnlocked = false;
    }
    dailyDate_ = date;
    // Set even if no picture is found, so later calls on the same date do not search again. The
    // date and this flag are in place before the event, so a listener that calls DailyLevel does
    // not start a second offer.
    dailyChosen_ = true;
    dailyLevel_ = DailyPicture::Choose(date, AllLevels());
    if (dailyLevel_) {
        dailyLevel_->LevelSaveData().isUnlocked = true;
        GameEventManager::Announce(GameEventManager::LevelUnlockedEvent, {dailyLevel_});
    }
}

void GameManager::DeleteLevelProgress(LevelData* levelData) {
    // The shared record is emptied in place rather than replaced, so everyone holding it sees the
    // progress gone.
    levelData->LevelSaveData().ClearProgress();
    playedLevels_.erase(levelData->Id());
    if (LoadManager* loader = LoadManager::Instance()) {
        loader->Cancel(levelData->Id(), -1);
    }
    GameEventManager::Announce(GameEventManager::LevelProgressDeletedEvent, {levelData});
}

SaveDictionary GameManager::Save() {
    SaveList levels;
    for (const auto& [id, record] : playedLevels_) {
        levels.emplace_back(SaveDictionary{{"key", id}, {"data", record->ToJson()}});
    }
    // A picture that is merely free today is not in unlockedLevels_, so the saved list of unlocks
    // leaves it out.
    SaveDictionary saved{{"levels", std::move(levels)},
                         {"awarded", JoinIdSet(awardedLevels_)},
                         {"unlocked", JoinIdSet(unlockedLevels_)}};
    if (dailyLevel_) {
        saved.Set(kDailyKey, DailyPicture::DateText(dailyDate_));
    }
    return saved;
}

void GameManager::LoadSaveData(bool exists, const nlohmann::json& node) {
    if (!exists) {
        return;
    }
    // The parts are restored independently; a missing or unreadable one does not stop those after
    // it.
    RestoreLevels(node);
    RestoreIdSet(node, "awarded", awardedLevels_);
    RestoreIdSet(node, "unlocked", unlockedLevels_);
    RestoreDailyDate(node);
}

// Saves from before the daily picture have no date; any other damage only loses the guard
// against a clock set back, so the save is kept as it is.
void GameManager::RestoreDailyDate(const nlohmann::json& node) {
    std::string text;
    if (!StateReader(node).Read(kDailyKey, text)) {
        return;
    }
    if (const auto date = DailyPicture::ParseDate(text)) {
        dailyDate_ = *date;
    } else {
        Log::Warning("[GameManager] LoadSaveData | \"daily\" is not a date: \"" + text +
                     "\"; ignored");
    }
}

void GameManager::RestoreLevels(const nlohmann::json& node) {
    StateReader reader(node);
    const nlohmann::json* levels = reader.List("levels");
    if (!levels) {
        Log::Warning(
            "[GameManager] LoadSaveData | \"levels\" is missing or not a list; no level "
            "progress restored");
        // The file is copied only when the reader reports damage, not whenever the list is absent.
        if (reader.Damaged()) {
            KeepSaveFileCopy();
        }
        return;
    }
    for (std::size_t i = 0; i < levels->size(); ++i) {
        RestoreLevel((*levels)[i], i);
    }
}

void GameManager::RestoreLevel(const nlohmann::json& entry, std::size_t index) {
    StateReader reader(entry);
    std::string id;
    const bool keyed = reader.Read("key", id);
    const nlohmann::json* data = reader.Object("data");
    if (!keyed || !data) {
        Log::Warning("[GameManager] LoadSaveData | Entry " + std::to_string(index) +
                     " of \"levels\" needs a text \"key\" and an object \"data\"; skipped");
        KeepSaveFileCopy();
        return;
    }
    auto record = std::make_shared<LevelSaveData>();
    // A record with some bad values is still used with whatever could be read; the copy of the
    // file preserves the rest.
    if (!record->FromJson(*data)) {
        Log::Warning("[GameManager] LoadSaveData | The progress of \"" + id +
                     "\" holds values that are not region ids or not true or false; they were "
                     "skipped");
        KeepSaveFileCopy();
    }
    if (playedLevels_.contains(id)) {
        Log::Warning("[GameManager] LoadSaveData | Entry " + std::to_string(index) +
                     " of \"levels\" repeats the progress of \"" + id +
                     "\"; it replaces the earlier one");
        KeepSaveFileCopy();
    }
    // Both maps must share one object, or colouring through GetLevelSaveData would change a record
    // that Save does not write. For the same reason loading has to come before records are handed
    // out.
    playedLevels_[id] = record;
    records_[id] = record;
}

void GameManager::RestoreIdSet(const nlohmann::json& node, const char* key,
                               std::set<std::string>& set) {
    StateReader reader(node);
    std::string ids;
    if (!reader.Read(key, ids)) {
        Log::Warning(std::string("[GameManager] LoadSaveData | \"") + key +
                     "\" is missing or not a text; skipped");
        if (reader.Damaged()) {
            KeepSaveFileCopy();
        }
        return;
    }
    // The ids are added to those already in the set, which is not emptied first.
    ParseIdSet(ids, set);
}

// Empty pieces name no level; older saves began their list with one.
void GameManager::ParseIdSet(const std::string& text, std::set<std::string>& set) {
    std::size_t start = 0;
    // Walks from separator to separator: ";a;b" skips the empty piece at 0, takes "a" from 1 and
    // then "b" from 3, where no further separator ends the loop.
    while (true) {
        const std::size_t end = text.find(';', start);
        if (end != start) {
            // For the last piece end is npos, and substr cuts the oversized length down to the
            // rest of the text.
            set.insert(text.substr(start, end - start));
        }
        if (end == std::string::npos) {
            return;
        }
        start = end + 1;
    }
}

std::string GameManager::JoinIdSet(const std::set<std::string>& set) {
    std::string joined;
    for (const std::string& id : set) {
        if (id.empty()) {
            continue;
        }
        // The separator goes only between ids, and the set is sorted, so b and a become "a;b". An
        // id containing ';' would be split in two when read back.
        if (!joined.empty()) {
            joined += ';';
        }
        joined += id;
    }
    return joined;
}

}  // namespace tessera
