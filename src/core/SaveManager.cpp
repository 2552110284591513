/*
 * Turns the state of the registered saveables into text and replaces one file for each. Both ways
 * of saving get the text from PrepareSave and report through RecordWrite: a direct save writes in
 * between, while the interval's save hands the texts to a SaveBatchWriter and records its outcomes
 * on a later update, or as soon as something has to wait for it. Three collections of save ids
 * steer this: those whose last write failed, those barred from being written in this run, and
 * those whose file must be copied before it is replaced.
 */
#include "core/SaveManager.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <system_error>
#include <thread>

#include "core/AsideFile.h"
#include "core/JsonWriter.h"
#include "core/Scrambler.h"
#include "engine/runtime/Application.h"
#include "engine/runtime/FileReader.h"
#include "engine/runtime/FileWriter.h"
#include "engine/runtime/JsonReader.h"
#include "engine/runtime/Log.h"

namespace tessera {

std::string SaveManager::SaveFolderPath() {
    return Application::PersistentDataPath() + "/SaveFiles";
}

std::string SaveManager::SaveFilePath(const std::string& saveId) {
    return SaveFolderPath() + "/" + saveId + ".json";
}

// Only adds to the list; reading the file back is a separate call to LoadSave.
void SaveManager::Register(ISaveable* saveable) {
    if (std::find(saveables_.begin(), saveables_.end(), saveable) != saveables_.end()) {
        Log::Warning("[SaveManager] The ISaveable " + saveable->SaveId() +
                     " has already been registed");
        return;
    }
    saveables_.push_back(saveable);
}

void SaveManager::Unregister(ISaveable* saveable) {
    // A saveable that is no longer registered had its data deleted on purpose; writing it again
    // on the way out would bring the erased save back.
    if (std::find(saveables_.begin(), saveables_.end(), saveable) == saveables_.end()) {
        return;
    }
    Save(saveable);
    std::erase(saveables_, saveable);
}

void SaveManager::Save() {
    WaitForBackgroundWrite();
    // A saveable may register or unregister others while it is asked for its state.
    const std::vector<ISaveable*> saveables = saveables_;
    for (ISaveable* saveable : saveables) {
        Save(saveable);
    }
    OnSaved();
    RestartInterval();
}

void SaveManager::Save(ISaveable* saveable) {
    WaitForBackgroundWrite();
    const std::optional<SaveText> save = PrepareSave(*saveable);
    if (!save) {
        return;
    }
    // A missing text is recorded as a failed write, so a saveable that throws counts as failing
    // just as a disk error does.
    RecordWrite(save->saveId, save->text
                                  ? FileWriter::Replace(SaveFilePath(save->saveId), *save->text)
                                  : FileWriteResult{.failure = save->failure});
}

// There are three results: nothing when the saveable is to be skipped, a text that is ready to
// write, or a SaveText without text whose failure says why.
std::optional<SaveManager::SaveText> SaveManager::PrepareSave(ISaveable& saveable) {
    if (!saveable.ShouldSave()) {
        return std::nullopt;
    }
    SaveText save{.saveId = saveable.SaveId()};
    // Writing would replace the player's file, which this run could not read.
    if (unsavedSaveIds_.contains(save.saveId)) {
        return std::nullopt;
    }
    save.text = TextOf(saveable, save.failure);
    // The copy is made only once there is a text to write. If it fails, dropping the text turns
    // the save into a reported failure and the old file stays.
    if (save.text && !KeepPendingCopy(save.saveId, save.failure)) {
        save.text.reset();
    }
    return save;
}

void SaveManager::RecordWrite(const std::string& saveId, const FileWriteResult& written) {
    // Comparing the state before and after makes OnSavingChanged fire only when the overall answer
    // flips: with two ids failing, the first to recover changes nothing and the second fires it.
    const bool failedBefore = SavingFails();
    if (written.Written()) {
        failingSaveIds_.erase(saveId);
        Log::Info("[SaveManager] Saved " + saveId);
    } else {
        ReportSaveFailure(saveId, written.failure, written.diskFull);
    }
    if (SavingFails() != failedBefore) {
        OnSavingChanged();
    }
}

// The texts are made here, as the saveables live on this thread; only the writing moves.
void SaveManager::SaveInBackground() {
    // At most one batch exists at a time: one still under way is waited out and recorded before
    // the next is built.
    WaitForBackgroundWrite();
    std::vector<SaveBatchWriter::File> files;
    const std::vector<ISaveable*> saveables = saveables_;
    for (ISaveable* saveable : saveables) {
        std::optional<SaveText> save = PrepareSave(*saveable);
        if (save && save->text) {
            files.push_back({save->saveId, SaveFilePath(save->saveId), std::move(*save->text)});
        } else if (save) {
            // Recorded at once, since the batch gives outcomes only for the files it was handed.
            RecordWrite(save->saveId, {.failure = save->failure});
        }
    }
    // The batch is started even without files, so that recording it still calls OnSaved.
    backgroundWrite_ = std::make_shared<SaveBatchWriter>(std::move(files));
    backgroundWrite_->StartThread();
    RestartInterval();
}

void SaveManager::WaitForBackgroundWrite() {
    if (!backgroundWrite_) {
        return;
    }
    while (!backgroundWrite_->IsFinished()) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    RecordBackgroundWrite();
}

void SaveManager::RecordBackgroundWrite() {
    // The member is emptied first because the callbacks below may save or delete, and both wait
    // for a pending batch; they would otherwise record this one a second time.
    const std::shared_ptr<SaveBatchWriter> finished = std::move(backgroundWrite_);
    for (const SaveBatchWriter::Outcome& outcome : finished->TakeOutcomes()) {
        RecordWrite(outcome.saveId, outcome.written);
    }
    OnSaved();
}

// Whatever Save() throws becomes a failure message, so one failing saveable does not keep those
// after it from being written.
std::optional<std::string> SaveManager::TextOf(ISaveable& saveable, std::string& failure) const {
    try {
        std::string text = ConvertToJsonString(saveable.Save());
        return enableEncryption ? EncryptDecrypt(text, encryptionKey) : text;
    } catch (const std::exception& thrown) {
        failure = thrown.what();
    } catch (...) {
        failure = "A failure that is not a std::exception was thrown";
    }
    return std::nullopt;
}

// Nothing takes an id out of unsavedSaveIds_, so once one is there, saving counts as failing for
// the rest of the run.
bool SaveManager::SavingFails() const {
    return !failingSaveIds_.empty() || !unsavedSaveIds_.empty();
}

bool SaveManager::DiskIsFull() const {
    return std::any_of(failingSaveIds_.begin(), failingSaveIds_.end(),
                       [](const auto& failing) { return failing.second; });
}

void SaveManager::ReportSaveFailure(const std::string& saveId, const std::string& failure,
                                    bool diskFull) {
    // A full disk or a read-only folder fails every save until it is mended; saying so on every
    // interval would bury the log.
    if (!failingSaveIds_.insert_or_assign(saveId, diskFull).second) {
        return;
    }
    Log::Error("An exception occured while saving " + saveId);
    Log::Write(LogType::Exception, failure);
}

std::optional<nlohmann::json> SaveManager::LoadSave(const ISaveable* saveable) {
    return LoadSave(saveable->SaveId());
}

std::optional<nlohmann::json> SaveManager::LoadSave(const std::string& saveId) {
    const std::string path = SaveFilePath(saveId);
    if (!HasSaveData(saveId)) {
        return std::nullopt;
    }
    const std::optional<std::string> text = ReadSaveText(path);
    if (!text) {
        KeepUnread(saveId, path);
        return std::nullopt;
    }
    nlohmann::json root = JsonReader::Parse(*text);
    // Saves have a dictionary at the top, so valid JSON of another kind, such as a bare list,
    // counts as damaged too.
    if (root.is_discarded() || !root.is_object()) {
        SetAside(saveId, path, "is damaged");
        return std::nullopt;
    }
    return root;
}

std::optional<std::string> SaveManager::ReadSaveText(const std::string& path) const {
    std::string error;
    std::optional<std::string> text = FileReader::ReadAll(path, FileReader::kMaxDataBytes, error);
    if (!text) {
        Log::Error("[SaveManager] Could not read the save file " + path + ": " + error);
        return std::nullopt;
    }
    // The same call and key serve both directions, so enableEncryption must be set as it was when
    // the file was written.
    return enableEncryption ? EncryptDecrypt(*text, encryptionKey) : *text;
}

// A file that is there but cannot be read may still hold the player's progress (a backup
// restored with the wrong owner, say): it is never replaced by a fresh save.
void SaveManager::KeepUnread(const std::string& saveId, const std::string& path) {
    std::error_code gone;
    // A file that has gone by now needs no protection. The check does not follow links, so a link
    // whose target is missing still counts as there.
    if (!std::filesystem::exists(std::filesystem::symlink_status(path, gone)) ||
        SetAside(saveId, path, "cannot be read")) {
        return;
    }
    const bool failedBefore = SavingFails();
    unsavedSaveIds_.insert(saveId);
    Log::Error("[SaveManager] " + saveId + " is not saved in this run, so that " + path +
               " stays as it is");
    if (!failedBefore) {
        OnSavingChanged();
    }
}

bool SaveManager::SetAside(const std::string& saveId, const std::string& path,
                           const std::string& why) {
    const std::string aside = AsideFile::FreePath(path);
    std::error_code failure;
    std::filesystem::rename(path, aside, failure);
    if (failure) {
        Log::Error("[SaveManager] The save file for " + saveId + " " + why +
                   " and could not be moved aside: " + failure.message());
        return false;
    }
    Log::Error("[SaveManager] The save file for " + saveId + " " + why + "; it was moved to " +
               aside + " and the saveable starts from its defaults");
    return true;
}

void SaveManager::KeepCopyBeforeNextSave(const std::string& saveId) {
    copyBeforeSave_.insert(saveId);
}

// A copy that cannot be made fails the save, so the file is never replaced without one.
bool SaveManager::KeepPendingCopy(const std::string& saveId, std::string& failure) {
    const std::string path = SaveFilePath(saveId);
    // Without a file there is nothing to copy and the request lapses. After a failed copy the
    // request stays, so the next save tries again.
    if (!copyBeforeSave_.contains(saveId) || !HasSaveData(saveId)) {
        copyBeforeSave_.erase(saveId);
        return true;
    }
    std::error_code error;
    const std::string copy = AsideFile::KeepCopy(path, error);
    if (error) {
        failure = "Could not keep a copy of " + path + ": " + error.message();
        return false;
    }
    copyBeforeSave_.erase(saveId);
    Log::Warning("[SaveManager] A copy of the save file for " + saveId + " was kept at " + copy +
                 ": parts of it could not be restored as they were");
    return true;
}

bool SaveManager::HasSaveData(const std::string& saveId) const {
    std::error_code ignored;
    return std::filesystem::exists(SaveFilePath(saveId), ignored);
}

void SaveManager::DeleteSave(ISaveable* saveable) {
    WaitForBackgroundWrite();
    DeleteSaveFile(saveable->SaveId());
    // Off the list, the saveable is passed over by later saves of all saveables, which would
    // otherwise create the file again.
    std::erase(saveables_, saveable);
}

// Removes the file alone: a saveable still registered under this id can write it again at the next
// save.
void SaveManager::DeleteSaveFile(const std::string& saveId) {
    WaitForBackgroundWrite();
    const std::string path = SaveFilePath(saveId);
    if (!HasSaveData(saveId)) {
        Log::Warning("[SaveManager] Could not delete save file because it does not exist: " + path);
        return;
    }
    std::error_code failure;
    std::filesystem::remove(path, failure);
    if (failure) {
        Log::Error("[SaveManager] Could not delete save file " + path + ": " + failure.message());
    }
}

void SaveManager::DeleteSaveData() {
    // A write still under way would bring a file back after the folder went.
    if (Exists()) {
        Instance()->WaitForBackgroundWrite();
    }
    std::error_code failure;
    // A folder that does not exist is no error here, so deleting twice succeeds both times.
    std::filesystem::remove_all(SaveFolderPath(), failure);
    if (failure) {
        Log::Error("[SaveManager] Could not delete the save data: " + failure.message());
        return;
    }
    Log::Info("Save data deleted");
}

void SaveManager::DeleteSaveData(const std::vector<std::string>& /*arguments*/) {
    // Nothing may write the files again on the way out.
    if (Exists()) {
        Instance()->saveables_.clear();
        // Cleared before the deletion because waiting for a batch there calls OnSaved, and its
        // listeners may write files of their own.
        Instance()->OnSaved.Clear();
    }
    DeleteSaveData();
    Application::Quit();
}

void SaveManager::RestartInterval() {
    if (saveInterval > 0) {
        // Counted from now and not from the last due time, so a late save moves the schedule: with
        // 30 seconds, a save at second 47 puts the next at 77.
        nextSaveTime_ = Time::UtcNow() + std::chrono::duration_cast<UtcClock::duration>(
                                             std::chrono::duration<double>(saveInterval));
    }
}

void SaveManager::OnStart() {
    Log::Info("Save folder path: " + SaveFolderPath());
    FileWriter::RemoveStaleTemporaries(SaveFolderPath());
    // nextSaveTime_ starts at the clock's epoch, so without this the first update would save right
    // away.
    RestartInterval();
}

void SaveManager::OnUpdate() {
    // Outcomes are recorded here and not on the writer's thread, which keeps the failure state and
    // the callbacks on the thread that runs updates.
    if (backgroundWrite_ && backgroundWrite_->IsFinished()) {
        RecordBackgroundWrite();
    }
    if (saveInterval > 0 && Time::UtcNow() >= nextSaveTime_) {
        SaveInBackground();
    }
}

void SaveManager::OnPause(bool paused) {
    if (paused) {
        // Written directly, as the update that would record a batch may not come while the
        // application is paused.
        Save();
    }
}

void SaveManager::OnDestroy() {
    SingletonComponent::OnDestroy();
    // This also waits for a batch under way, so its outcomes are recorded before the manager's
    // members go.
    Save();
}

}  // namespace tessera
