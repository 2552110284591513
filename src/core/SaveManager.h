#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/ISaveable.h"
#include "core/SaveBatchWriter.h"
#include "core/SingletonComponent.h"
#include "engine/runtime/Callback.h"
#include "engine/runtime/Time.h"

namespace tessera {

// Keeps one JSON file per saveable under the persistent data path. Every saveable is written on
// the interval, when the application is paused and when the manager goes; a file is read back
// when its saveable registers. The save on the interval reaches the disk on a thread of its own,
// so that no frame waits for it; every other save, and anything that deletes or replaces the
// files, first waits for that write to end, so an older text never lands over a newer one. A write
// replaces the old file only once the new text is complete on disk, so an interrupted save leaves
// the previous one; each completed write is logged. A failing write is reported once, until a write
// of that saveable succeeds again.
class SaveManager : public SingletonComponent<SaveManager> {
public:
    static constexpr std::int32_t encryptionKey = 719;

    // Seconds between saves of every saveable; 0 or less saves only on pause and shutdown.
    float saveInterval = 30.0f;
    bool enableEncryption = true;

    // After every save of all saveables, for data kept in files of its own next to them.
    Callback<> OnSaved;
    // When saving starts to fail, or works again for every saveable; `SavingFails` tells which.
    Callback<> OnSavingChanged;

    static std::string SaveFolderPath();

    // Saveables unregister (or are deleted) before they go; SaveableManager does so when it is
    // destroyed.
    void Register(ISaveable* saveable);
    void Unregister(ISaveable* saveable);

    void Save();
    void Save(ISaveable* saveable);

    // Absent when there is no file, or when the file is unreadable or damaged. Such a file is
    // moved aside so it is neither lost nor overwritten; one that cannot be moved keeps its
    // saveable from being saved in this run.
    std::optional<nlohmann::json> LoadSave(const ISaveable* saveable);
    std::optional<nlohmann::json> LoadSave(const std::string& saveId);
    bool HasSaveData(const std::string& saveId) const;
    // The saveable could not take all of its file (a value of the wrong kind, or out of range),
    // so its next save would drop the rest: the file as it is now is copied aside first.
    void KeepCopyBeforeNextSave(const std::string& saveId);
    // Whether some saveable's progress is not reaching the disk now, and whether a full disk is
    // why.
    bool SavingFails() const;
    bool DiskIsFull() const;
    // The interval's save is still reaching the disk; a frame after it ends, its outcome counts.
    bool IsWritingInBackground() const {
        return backgroundWrite_ && !backgroundWrite_->IsFinished();
    }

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
    // A saveable's text ready to be written, or why there is none.
    struct SaveText {
        std::string saveId;
        std::optional<std::string> text;
        std::string failure;
    };

    static std::string SaveFilePath(const std::string& saveId);
    void RestartInterval();
    // Absent when the saveable is not to be written now.
    std::optional<SaveText> PrepareSave(ISaveable& saveable);
    void RecordWrite(const std::string& saveId, const FileWriteResult& written);
    void SaveInBackground();
    void WaitForBackgroundWrite();
    void RecordBackgroundWrite();
    std::optional<std::string> TextOf(ISaveable& saveable, std::string& failure) const;
    std::optional<std::string> ReadSaveText(const std::string& path) const;
    void KeepUnread(const std::string& saveId, const std::string& path);
    static bool SetAside(const std::string& saveId, const std::string& path,
                         const std::string& why);
    bool KeepPendingCopy(const std::string& saveId, std::string& failure);
    // Once per save id until one of its writes succeeds again.
    void ReportSaveFailure(const std::string& saveId, const std::string& failure, bool diskFull);

    std::vector<ISaveable*> saveables_;
    // Each failing save id, with whether the disk was full.
    std::map<std::string, bool> failingSaveIds_;
    // Whose files could not be read nor moved aside.
    std::set<std::string> unsavedSaveIds_;
    std::set<std::string> copyBeforeSave_;
    UtcTime nextSaveTime_{};
    std::shared_ptr<SaveBatchWriter> backgroundWrite_;
};

}  // namespace tessera
