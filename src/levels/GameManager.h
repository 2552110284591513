#pragma once

#include <chrono>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "core/SaveableManager.h"
#include "engine/runtime/Callback.h"
#include "engine/runtime/Subscription.h"
#include "levels/CategoryData.h"
#include "levels/LevelFlowController.h"
#include "levels/LevelSaveDataProvider.h"
#include "levels/RegionColored.h"
#include "levels/RegionData.h"

namespace tessera {

// The game's model: owns the library and the progress of every played level, colours regions,
// grants first-completion awards, and keeps it all as "game_manager". What a chosen picture
// does (start at once, or offer continue, restart, delete or unlock), starting it and pacing the
// interstitials are left to its flow controller, behind LevelSelected and StartLevel. Other
// parts hear about changes through the game's event bus. While it exists it is the one place
// levels get their progress records from.
class GameManager : public SaveableManager<GameManager>, public LevelSaveDataProvider {
public:
    static inline const std::string GameScreenId = "game";
    static inline const std::string LevelSelectedPopupId = "level_selected";
    static constexpr int HintsAwarded = 3;

    // Authored, read from the settings when the manager is created: the library in display
    // order, whether a first completion grants hints, and how many level starts pass before an
    // interstitial is tried.
    std::vector<CategoryData> categories;
    bool awardHints = true;
    int numLevelsBetweenAds = 2;

    // (level, region id) each time a region is coloured, before completion is announced, so a
    // listener sees the regions in the order the player filled them.
    Callback<LevelData&, int> OnRegionColored;

    const std::vector<CategoryData>& Categories() const { return categories; }
    // Every level of every category in library order; built on first use.
    const std::vector<LevelData*>& AllLevels();
    // Keeps a level the library does not list, such as a level file named on the command line,
    // for the rest of the run, so that loads and views may point at it like at a library one.
    LevelData* AddUnlistedLevel(std::unique_ptr<LevelData> level);
    // The level being played; null when the game screen shows none.
    LevelData* ActiveLevelData() const { return flow_.ActiveLevel(); }

    // The player chose a picture in the library or the works screen.
    void LevelSelected(LevelData* levelData);
    void StartLevel(LevelData* levelData);
    // The level has progress (also when it is completed).
    bool IsLevelPlaying(const std::string& id) const;
    // One record per level id for the whole run, whichever category lists the level.
    std::shared_ptr<LevelSaveData> GetLevelSaveData(const std::string& id) override;
    // The save file as it is is kept beside it before the next save drops the entry.
    void SetAsideProgress(const std::string& id) override;
    // Completed levels in library order, then levels in progress in library order.
    void GetMyWorksLevelDatas(std::vector<LevelData*>& out);
    // Forgets the level's progress, as the picture-choice popup's delete does; also when one of
    // the player's own pictures is deleted with its files.
    void DeleteLevelProgress(LevelData* levelData);
    // Keeps the level unlocked for good, as a spend of its price on the picture-choice popup does.
    void UnlockLevel(LevelData* levelData);
    // The picture free today (the player's local date), chosen anew once that date passes the
    // day of the last one offered; a clock set back keeps the last one and offers no other.
    // Once coloured, the picture stays unlocked after its day. Null when the library names no
    // region counts to choose by.
    LevelData* DailyLevel();
    // The day the picture of DailyLevel is offered for.
    std::chrono::year_month_day DailyDate() const { return dailyDate_; }

    // Colours the region of the active level under picture pixel (x, y) when it has the given
    // colour and is not coloured yet, and says which region that was; nothing when no region
    // was coloured.
    std::optional<RegionColored> ColorRegionAt(int x, int y, int colorIndex);
    // The same with the outcome in flags: false when nothing was coloured.
    bool TryColorRegion(int x, int y, int colorIndex, bool& levelCompleted, bool& hintsAwarded,
                        bool& coinsAwarded);
    // The first region of the active level, in file order, that holds the pixel; null without
    // one or while the level's data is not loaded.
    const RegionData* GetRegionAt(int x, int y) const;

    std::string SaveId() const override { return "game_manager"; }
    SaveDictionary Save() override;

protected:
    void OnCreate() override;
    void OnDestroy() override;
    void LoadSaveData(bool exists, const nlohmann::json& node) override;

private:
    void ApplySettings();
    void OnScreenSwitching(const std::string& fromId, const std::string& toId);
    RegionColored::Awards GrantFirstCompletionAwards(LevelData& level);
    void RestoreLevels(const nlohmann::json& node);
    void RestoreLevel(const nlohmann::json& entry, std::size_t index);
    void OfferDailyLevel(std::chrono::year_month_day date);
    void RestoreDailyDate(const nlohmann::json& node);
    void RestoreIdSet(const nlohmann::json& node, const char* key, std::set<std::string>& set);

    static bool RegionContainsPoint(const RegionData& region, int x, int y);
    static void ParseIdSet(const std::string& text, std::set<std::string>& set);
    static std::string JoinIdSet(const std::set<std::string>& set);

    std::optional<std::vector<LevelData*>> allLevels_;
    std::vector<std::unique_ptr<LevelData>> unlistedLevels_;
    // Chooses, starts and ends the level being played.
    LevelFlowController flow_{*this};
    std::map<std::string, std::shared_ptr<LevelSaveData>> playedLevels_;
    // Every record handed out or restored, so two listings of one level share one record.
    std::map<std::string, std::shared_ptr<LevelSaveData>> records_;
    std::set<std::string> unlockedLevels_;
    std::set<std::string> awardedLevels_;
    std::chrono::year_month_day dailyDate_{};
    bool dailyChosen_ = false;
    LevelData* dailyLevel_ = nullptr;
    Subscription screenSwitching_;
};

}  // namespace tessera
