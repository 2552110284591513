#include "replay/ReplayRecorder.h"

#include <algorithm>
#include <filesystem>
#include <set>
#include <span>

#include "core/AsideFile.h"
#include "core/GameEventManager.h"
#include "core/SaveManager.h"
#include "engine/runtime/FileReader.h"
#include "engine/runtime/FileWriter.h"
#include "engine/runtime/Log.h"
#include "levels/GameManager.h"
#include "levels/LevelData.h"
#include "replay/ReplayFile.h"

namespace tessera {

namespace {
LevelData* LevelOf(const EventData& data) {
    if (data.empty() || data.front().type() != typeid(LevelData*)) {
        return nullptr;
    }
    return std::any_cast<LevelData*>(data.front());
}
}  // namespace

void ReplayRecorder::OnCreate() {
    SingletonComponent::OnCreate();
    if (Instance() == this) {
        Listen();
        FileWriter::RemoveStaleTemporaries(ReplayFile::FolderPath());
    }
}

void ReplayRecorder::OnDestroy() {
    // Unsubscribing fails when the save data was erased on the way out: nothing is written then.
    if (saved_.Reset()) {
        WriteChanged();
    }
    SingletonComponent::OnDestroy();
}

void ReplayRecorder::Listen() {
    if (SaveManager* saves = SaveManager::Instance()) {
        saved_ =
            saves->OnSaved.Subscribe(Delegate<void()>::Bind<&ReplayRecorder::WriteChanged>(this));
    }
    if (GameManager* game = GameManager::Instance()) {
        colored_ = game->OnRegionColored.Subscribe(
            Delegate<void(LevelData&, int)>::Bind<&ReplayRecorder::OnRegionColored>(this));
    }
    if (GameEventManager* events = GameEventManager::Instance()) {
        completed_ = events->Subscribe(GameEventManager::LevelCompletedEvent,
                                       EventHandler::Bind<&ReplayRecorder::OnLevelCompleted>(this));
        deleted_ =
            events->Subscribe(GameEventManager::LevelProgressDeletedEvent,
                              EventHandler::Bind<&ReplayRecorder::OnLevelProgressDeleted>(this));
    }
}

std::optional<std::vector<int>> ReplayRecorder::Replay(LevelData& level) {
    const Entry& entry = EntryFor(level.Id());
    const std::set<int>& colored = level.LevelSaveData().coloredRegions;
    if (entry.order.empty() || entry.order.size() != colored.size() ||
        !std::all_of(entry.order.begin(), entry.order.end(),
                     [&colored](int region) { return colored.contains(region); })) {
        return std::nullopt;
    }
    return entry.order;
}

void ReplayRecorder::OnRegionColored(LevelData& level, int regionId) {
    Entry& entry = EntryFor(level.Id());
    // A picture begun anew keeps no order of its own from a deletion, so the order on hand was
    // made on another picture under this id, whose progress was set aside: so is its file.
    if (level.LevelSaveData().coloredRegions.size() == 1 && !entry.order.empty()) {
        KeepFileAside(level.Id());
        entry.order.clear();
    }
    // The order so far must account for every region coloured before this one; otherwise the
    // picture was begun before recording, or its file was lost, and a partial order would
    // replay a different picture.
    if (entry.order.size() + 1 != level.LevelSaveData().coloredRegions.size()) {
        return;
    }
    entry.order.push_back(regionId);
    entry.changed = true;
}

void ReplayRecorder::OnLevelCompleted(const std::string&, const EventData& data) {
    if (LevelData* level = LevelOf(data)) {
        Entry& entry = EntryFor(level->Id());
        if (entry.changed) {
            Write(level->Id(), entry);
        }
    }
}

void ReplayRecorder::OnLevelProgressDeleted(const std::string&, const EventData& data) {
    if (LevelData* level = LevelOf(data)) {
        Entry& entry = EntryFor(level->Id());
        entry.order.clear();
        // The file goes with the next save, together with the progress it belonged to.
        entry.changed = true;
    }
}

void ReplayRecorder::KeepFileAside(const std::string& levelId) {
    const std::string path = ReplayFile::PathFor(levelId).string();
    std::error_code failure;
    const std::string aside = AsideFile::KeepCopy(path, failure);
    if (aside.empty()) {
        Log::Warning(
            "[ReplayRecorder] The replay file " + path +
            " of a picture no longer in the library could not be kept: " + failure.message());
        return;
    }
    Log::Info("[ReplayRecorder] The replay file " + path +
              " was made on a picture no longer in the library; it is kept as " + aside);
}

void ReplayRecorder::WriteChanged() {
    for (auto& [levelId, entry] : entries_) {
        if (entry.changed) {
            Write(levelId, entry);
        }
    }
}

ReplayRecorder::Entry& ReplayRecorder::EntryFor(const std::string& levelId) {
    const auto found = entries_.find(levelId);
    if (found != entries_.end()) {
        return found->second;
    }
    Entry& entry = entries_[levelId];
    const std::filesystem::path path = ReplayFile::PathFor(levelId);
    std::error_code error;
    if (!std::filesystem::exists(path, error)) {
        return entry;
    }
    std::string failure;
    const std::optional<std::string> text =
        FileReader::ReadAll(path, FileReader::kMaxDataBytes, failure);
    std::optional<std::vector<int>> order = text ? ReplayFile::Parse(*text, levelId) : std::nullopt;
    if (!order) {
        Log::Warning("[ReplayRecorder] The replay file " + path.string() +
                     " cannot be read; the picture has no replay");
        return entry;
    }
    entry.order = std::move(*order);
    return entry;
}

void ReplayRecorder::Write(const std::string& levelId, Entry& entry) {
    const std::filesystem::path path = ReplayFile::PathFor(levelId);
    entry.changed = false;
    if (entry.order.empty()) {
        std::error_code error;
        std::filesystem::remove(path, error);
        return;
    }
    const std::string text = ReplayFile::ToJson(levelId, entry.order);
    const std::string failure = FileWriter::Replace(path, text).failure;
    if (failure.empty()) {
        failingLevels_.erase(levelId);
        return;
    }
    entry.changed = true;
    // A full disk fails every save until it is mended, and the save manager already says so
    // for the progress itself; a replay is worth one warning a picture.
    if (failingLevels_.insert(levelId).second) {
        Log::Warning("[ReplayRecorder] Could not save the replay of " + levelId + ": " + failure);
    }
}

}  // namespace tessera
