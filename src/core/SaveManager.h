#pragma once

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/ISaveable.h"
#include "core/SingletonComponent.h"
#include "engine/runtime/Callback.h"
#include "engine/runtime/Time.h"

namespace tessera {

// Keeps one JSON file per saveable under the persistent data path. Every saveable is written on
// the interval, when the application is paused and when the manager goes; a file is read back
// when its saveable registers. A write replaces the old file only once the new text is complete
// on disk, so an interrupted save leaves the previous one; each completed write is logged. A
// failing write is reported once, until a write of that saveable succeeds again.
class SaveManager : public SingletonComponent<SaveManager> {
public:
    static constexpr std::int32_t encryptionKey = 719;

    // Seconds between saves of every saveable; 0 or less saves only on pause and shutdown.
    float saveInterval = 30.0f;
    bool enableEncryption = true;

    // After every save of all saveables, for data kept in files of its own next to them.
    Callback<> OnSaved;

    static std::string SaveFolderPath();

    // Saveables unregister (or are deleted) before they go; SaveableManager does so when it is
    // destroyed.
    void Register(ISaveable* saveable);
    void Unregister(ISaveable* saveable);

    void Save();
    void Save(ISaveable* saveable);

    // Absent when there is no file, or when the file is unreadable or damaged; a damaged file is
    // moved aside so it is neither lost nor overwritten.
    std::optional<nlohmann::json> LoadSave(const ISaveable* saveable);
    std::optional<nlohmann::json> LoadSave(const std::string& saveId);
    bool HasSaveData(const std::string& saveId) const;
    // The saveable could not take all of its file (a value of the wrong kind, or out of range),
    // so its next save would drop the rest: the file as it is now is copied aside first.
    void KeepCopyBeforeNextSave(const std::string& saveId);

    void DeleteSave(ISaveable* saveable);
    void DeleteSaveFile(const std::string& saveId);
    static void DeleteSaveData();
    // Erases all player data and quits, bound to the command that does so; the arguments are
    // ignored.
    static void DeleteSaveData(const std::vector<std::string>& arguments);

protected:
    void OnStart() override;
    void OnUpdate() override;
    void OnPause(bool paused) override;
    void OnDestroy() override;

private:
    static std::string SaveFilePath(const std::string& saveId);
    void RestartInterval();
    std::optional<std::string> ReadSaveText(const std::string& path) const;
    static void SetAside(const std::string& saveId, const std::string& path);
    void KeepPendingCopy(const std::string& saveId);
    // Once per save id until one of its writes succeeds again.
    void ReportSaveFailure(const std::string& saveId, const std::string& failure);

    std::vector<ISaveable*> saveables_;
    std::set<std::string> failingSaveIds_;
    std::set<std::string> copyBeforeSave_;
    UtcTime nextSaveTime_{};
};

}  // namespace tessera
