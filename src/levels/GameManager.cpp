#include "levels/GameManager.h"

#include <algorithm>
#include <any>

#include <nlohmann/json.hpp>

#include "ads/MobileAdsManager.h"
#include "core/GameEventManager.h"
#include "currency/CurrencyManager.h"
#include "engine/runtime/Log.h"
#include "levels/GameManagerSettings.h"
#include "levels/LoadManager.h"
#include "ui/PopupManager.h"
#include "ui/ScreenManager.h"

namespace tessera {

namespace {
const std::string kContinueAction = "continue";
const std::string kRestartAction = "restart";
const std::string kDeleteAction = "delete";
const std::string kUnlockAction = "unlock";
const std::string kCoinsId = "coins";
const std::string kHintsId = "hints";

void SendEvent(const std::string& eventId, EventData data) {
    if (GameEventManager* events = GameEventManager::Instance()) {
        events->SendEvent(eventId, data);
    }
}

struct Point {
    double x = 0;
    double y = 0;
};

double Side(Point p, Point u, Point v) {
    return (p.x - v.x) * (u.y - v.y) - (u.x - v.x) * (p.y - v.y);
}

// Points on an edge or a vertex are inside.
bool PointInTriangle(Point p, Point a, Point b, Point c) {
    if (p.x < std::min({a.x, b.x, c.x}) || p.x > std::max({a.x, b.x, c.x}) ||
        p.y < std::min({a.y, b.y, c.y}) || p.y > std::max({a.y, b.y, c.y})) {
        return false;
    }
    const double d1 = Side(p, c, a);
    const double d2 = Side(p, b, c);
    const double d3 = Side(p, a, b);
    const bool hasNegative = d1 < 0 || d2 < 0 || d3 < 0;
    const bool hasPositive = d1 > 0 || d2 > 0 || d3 > 0;
    return !(hasNegative && hasPositive);
}
}  // namespace

void GameManager::OnCreate() {
    SaveableManager::OnCreate();
    ApplySettings();
    InitSave();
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
    unlistedLevels_.push_back(std::move(level));
    return unlistedLevels_.back().get();
}

void GameManager::LevelSelected(LevelData* levelData) {
    if (!levelData) {
        Log::Error("[GameManager] LevelSelected | No level was given");
        return;
    }
    const bool isLocked = levelData->locked && !levelData->LevelSaveData().isUnlocked;
    if (!isLocked && !IsLevelPlaying(levelData->Id())) {
        StartLevel(levelData);
        return;
    }
    PopupManager* popups = PopupManager::Instance();
    if (!popups) {
        return;
    }
    const WeakHandle<GameManager> self(this);
    popups->Show(LevelSelectedPopupId, PopupData{levelData, isLocked},
                 [self, levelData](bool cancelled, const std::optional<PopupData>& outData) {
                     if (cancelled || !self || !outData || outData->empty()) {
                         return;
                     }
                     const std::any& action = outData->front();
                     if (action.type() == typeid(std::string)) {
                         self->OnLevelSelectedAction(levelData, std::any_cast<std::string>(action));
                     }
                 });
}

void GameManager::OnLevelSelectedAction(LevelData* levelData, const std::string& action) {
    if (action == kContinueAction) {
        StartLevel(levelData);
    } else if (action == kDeleteAction) {
        DeleteLevelProgress(levelData);
    } else if (action == kRestartAction) {
        DeleteLevelProgress(levelData);
        StartLevel(levelData);
    } else if (action == kUnlockAction) {
        CurrencyManager* currency = CurrencyManager::Instance();
        if (currency && currency->TrySpend(kCoinsId, levelData->coinsToUnlock)) {
            UnlockLevel(levelData);
            StartLevel(levelData);
        }
    }
}

void GameManager::StartLevel(LevelData* levelData) {
    if (!levelData) {
        Log::Error("[GameManager] StartLevel | No level was given");
        return;
    }
    CancelPendingLoad();
    activeLevelData_ = levelData;
    LoadManager* loader = LoadManager::Instance();
    const WeakHandle<GameManager> self(this);
    loadRequestId_ = loader ? loader->LoadLevel(*levelData,
                                                [self](LevelData* level, bool success) {
                                                    if (self) {
                                                        self->OnLevelLoadFinished(level, success);
                                                    }
                                                })
                            : 0;
    if (loadRequestId_ != 0) {
        isLoadPending_ = true;
        SendEvent(GameEventManager::LevelLoadingEvent, {});
    } else {
        // Without a loading manager nothing can load; say at once whether the data is there.
        OnLevelLoadFinished(levelData, levelData->LevelFileData() != nullptr);
    }
    if (ScreenManager* screens = ScreenManager::Instance()) {
        screens->Show(GameScreenId);
    }
    CountLevelStartForAds();
}

void GameManager::CountLevelStartForAds() {
    ++levelsSinceInterstitial_;
    if (levelsSinceInterstitial_ <= numLevelsBetweenAds) {
        return;
    }
    MobileAdsManager* ads = MobileAdsManager::Instance();
    if (ads && ads->ShowInterstitialAd()) {
        levelsSinceInterstitial_ = 0;
    }
}

void GameManager::CancelPendingLoad() {
    if (isLoadPending_ && activeLevelData_) {
        if (LoadManager* loader = LoadManager::Instance()) {
            loader->Cancel(activeLevelData_->Id(), loadRequestId_);
        }
    }
    isLoadPending_ = false;
}

void GameManager::OnLevelLoadFinished(LevelData*, bool success) {
    isLoadPending_ = false;
    SendEvent(GameEventManager::LevelLoadFinishedEvent, {success});
}

void GameManager::OnScreenSwitching(const std::string& fromId, const std::string&) {
    if (fromId == GameScreenId && activeLevelData_) {
        CancelPendingLoad();
        activeLevelData_ = nullptr;
    }
}

bool GameManager::IsLevelPlaying(const std::string& id) const {
    return playedLevels_.contains(id);
}

std::shared_ptr<LevelSaveData> GameManager::GetLevelSaveData(const std::string& id) {
    std::shared_ptr<LevelSaveData>& record = records_[id];
    if (!record) {
        record = std::make_shared<LevelSaveData>();
    }
    if (unlockedLevels_.contains(id)) {
        record->isUnlocked = true;
    }
    return record;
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
            out.insert(out.begin() + static_cast<std::ptrdiff_t>(completedCount++), level);
        } else {
            out.push_back(level);
        }
    }
}

bool GameManager::TryColorRegion(int x, int y, int colorIndex, bool& levelCompleted,
                                 bool& hintsAwarded, bool& coinsAwarded) {
    levelCompleted = false;
    hintsAwarded = false;
    coinsAwarded = false;
    // A negative index marks regions that are never coloured, so it can never be the selection.
    if (!activeLevelData_ || colorIndex < 0) {
        return false;
    }
    const RegionData* region = GetRegionAt(x, y);
    if (!region || region->colorIndex != colorIndex) {
        return false;
    }
    LevelData& level = *activeLevelData_;
    const std::shared_ptr<LevelSaveData> record = GetLevelSaveData(level.Id());
    if (!record->coloredRegions.insert(region->id).second) {
        return false;
    }
    if (!playedLevels_.contains(level.Id())) {
        playedLevels_.emplace(level.Id(), record);
        SendEvent(GameEventManager::LevelPlayedEvent, {&level});
    }
    OnRegionColored(level, region->id);
    levelCompleted = level.AllRegionsColored();
    if (!levelCompleted) {
        return true;
    }
    GrantFirstCompletionAwards(level, hintsAwarded, coinsAwarded);
    record->isCompleted = true;
    SendEvent(GameEventManager::LevelCompletedEvent, {&level});
    return true;
}

void GameManager::GrantFirstCompletionAwards(LevelData& level, bool& hintsAwarded,
                                             bool& coinsAwarded) {
    if (!level.earnsAwards || !awardedLevels_.insert(level.Id()).second) {
        return;
    }
    CurrencyManager* currency = CurrencyManager::Instance();
    if (awardHints) {
        if (currency) {
            currency->Give(kHintsId, HintsAwarded);
        }
        hintsAwarded = true;
    }
    if (level.coinsToAward >= 1) {
        if (currency) {
            currency->Give(kCoinsId, level.coinsToAward);
        }
        coinsAwarded = true;
    }
}

const RegionData* GameManager::GetRegionAt(int x, int y) const {
    // Taps can arrive while the level is still loading, after a failed load or once the
    // loading manager has let the data go.
    const LevelFileData* file = activeLevelData_ ? activeLevelData_->LevelFileData() : nullptr;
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
    const Point p{static_cast<double>(x) - bounds.minX, static_cast<double>(y) - bounds.minY};
    const auto vertexCount = region.vertices.size();
    const auto vertex = [&region](int index) {
        const Vector2& v = region.vertices[static_cast<std::size_t>(index)];
        return Point{v.x, v.y};
    };
    const auto valid = [vertexCount](int index) {
        return index >= 0 && static_cast<std::size_t>(index) < vertexCount;
    };
    const auto& indices = region.triangles;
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

void GameManager::UnlockLevel(LevelData* levelData) {
    unlockedLevels_.insert(levelData->Id());
    levelData->LevelSaveData().isUnlocked = true;
    SendEvent(GameEventManager::LevelUnlockedEvent, {levelData});
}

void GameManager::DeleteLevelProgress(LevelData* levelData) {
    levelData->LevelSaveData().ClearProgress();
    playedLevels_.erase(levelData->Id());
    if (LoadManager* loader = LoadManager::Instance()) {
        loader->Cancel(levelData->Id(), -1);
    }
    SendEvent(GameEventManager::LevelProgressDeletedEvent, {levelData});
}

SaveDictionary GameManager::Save() {
    SaveList levels;
    for (const auto& [id, record] : playedLevels_) {
        levels.emplace_back(SaveDictionary{{"key", id}, {"data", record->ToJson()}});
    }
    return {{"levels", std::move(levels)},
            {"awarded", JoinIdSet(awardedLevels_)},
            {"unlocked", JoinIdSet(unlockedLevels_)}};
}

void GameManager::LoadSaveData(bool exists, const nlohmann::json& node) {
    if (!exists) {
        return;
    }
    RestoreLevels(node);
    RestoreIdSet(node, "awarded", awardedLevels_);
    RestoreIdSet(node, "unlocked", unlockedLevels_);
}

void GameManager::RestoreLevels(const nlohmann::json& node) {
    const auto levels = node.find("levels");
    if (levels == node.end() || !levels->is_array()) {
        Log::Warning(
            "[GameManager] LoadSaveData | \"levels\" is missing or not a list; no level "
            "progress restored");
        if (levels != node.end()) {
            KeepSaveFileCopy();
        }
        return;
    }
    for (std::size_t i = 0; i < levels->size(); ++i) {
        RestoreLevel((*levels)[i], i);
    }
}

void GameManager::RestoreLevel(const nlohmann::json& entry, std::size_t index) {
    const auto key = entry.is_object() ? entry.find("key") : entry.end();
    const auto data = entry.is_object() ? entry.find("data") : entry.end();
    if (!entry.is_object() || key == entry.end() || !key->is_string() || data == entry.end() ||
        !data->is_object()) {
        Log::Warning("[GameManager] LoadSaveData | Entry " + std::to_string(index) +
                     " of \"levels\" needs a text \"key\" and an object \"data\"; skipped");
        KeepSaveFileCopy();
        return;
    }
    auto record = std::make_shared<LevelSaveData>();
    const std::string& id = key->get_ref<const std::string&>();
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
    playedLevels_[id] = record;
    records_[id] = record;
}

void GameManager::RestoreIdSet(const nlohmann::json& node, const char* key,
                               std::set<std::string>& set) {
    const auto value = node.find(key);
    if (value == node.end() || !value->is_string()) {
        Log::Warning(std::string("[GameManager] LoadSaveData | \"") + key +
                     "\" is missing or not a text; skipped");
        if (value != node.end()) {
            KeepSaveFileCopy();
        }
        return;
    }
    ParseIdSet(value->get_ref<const std::string&>(), set);
}

// Empty pieces name no level; older saves began their list with one.
void GameManager::ParseIdSet(const std::string& text, std::set<std::string>& set) {
    std::size_t start = 0;
    while (true) {
        const std::size_t end = text.find(';', start);
        if (end != start) {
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
        if (!joined.empty()) {
            joined += ';';
        }
        joined += id;
    }
    return joined;
}

}  // namespace tessera
