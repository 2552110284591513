#include "core/SaveManager.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <filesystem>
#include <string_view>
#include <system_error>

#include "core/AsideFile.h"
#include "core/JsonWriter.h"
#include "core/Scrambler.h"
#include "engine/runtime/Application.h"
#include "engine/runtime/FileReader.h"
#include "engine/runtime/JsonReader.h"
#include "engine/runtime/Log.h"

namespace tessera {

namespace {
std::error_code LastError() {
    return {errno, std::generic_category()};
}

bool WriteAll(int file, std::string_view text) {
    while (!text.empty()) {
        const ssize_t written = ::write(file, text.data(), text.size());
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        text.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

// Returns only once the text is on the disk, not merely handed to the system.
void WriteDurably(const std::string& path, std::string_view text) {
    const int file = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (file < 0) {
        throw std::system_error(LastError(), "Could not create " + path);
    }
    std::error_code failure;
    if (!WriteAll(file, text) || ::fsync(file) != 0) {
        failure = LastError();
    }
    if (::close(file) != 0 && !failure) {
        failure = LastError();
    }
    if (failure) {
        ::unlink(path.c_str());
        throw std::system_error(failure, "Could not write " + path);
    }
}

// Readers see either the old file or the complete new one; a failure leaves the old one.
void ReplaceAtomically(const std::string& path, std::string_view text) {
    const std::string temporary = path + ".tmp";
    WriteDurably(temporary, text);
    std::error_code failure;
    std::filesystem::rename(temporary, path, failure);
    if (failure) {
        ::unlink(temporary.c_str());
        throw std::system_error(failure, "Could not replace " + path);
    }
}
}  // namespace

std::string SaveManager::SaveFolderPath() {
    return Application::PersistentDataPath() + "/SaveFiles";
}

std::string SaveManager::SaveFilePath(const std::string& saveId) {
    return SaveFolderPath() + "/" + saveId + ".json";
}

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
    // A saveable may register or unregister others while it is asked for its state.
    const std::vector<ISaveable*> saveables = saveables_;
    for (ISaveable* saveable : saveables) {
        Save(saveable);
    }
    OnSaved();
    RestartInterval();
}

void SaveManager::Save(ISaveable* saveable) {
    if (!saveable->ShouldSave()) {
        return;
    }
    const std::string saveId = saveable->SaveId();
    try {
        std::filesystem::create_directories(SaveFolderPath());
        std::string text = ConvertToJsonString(saveable->Save());
        if (enableEncryption) {
            text = EncryptDecrypt(text, encryptionKey);
        }
        KeepPendingCopy(saveId);
        ReplaceAtomically(SaveFilePath(saveId), text);
        failingSaveIds_.erase(saveId);
        Log::Info("[SaveManager] Saved " + saveId);
    } catch (const std::exception& failure) {
        ReportSaveFailure(saveId, failure.what());
    } catch (...) {
        ReportSaveFailure(saveId, "A failure that is not a std::exception was thrown");
    }
}

void SaveManager::ReportSaveFailure(const std::string& saveId, const std::string& failure) {
    // A full disk or a read-only folder fails every save until it is mended; saying so on every
    // interval would bury the log.
    if (!failingSaveIds_.insert(saveId).second) {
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
        return std::nullopt;
    }
    nlohmann::json root = JsonReader::Parse(*text);
    if (root.is_discarded() || !root.is_object()) {
        SetAside(saveId, path);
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
    return enableEncryption ? EncryptDecrypt(*text, encryptionKey) : *text;
}

void SaveManager::SetAside(const std::string& saveId, const std::string& path) {
    const std::string aside = AsideFile::FreePath(path);
    std::error_code failure;
    std::filesystem::rename(path, aside, failure);
    if (failure) {
        Log::Error("[SaveManager] The save file for " + saveId +
                   " is damaged and could not be moved aside: " + failure.message());
        return;
    }
    Log::Error("[SaveManager] The save file for " + saveId + " is damaged; it was moved to " +
               aside + " and the saveable starts from its defaults");
}

void SaveManager::KeepCopyBeforeNextSave(const std::string& saveId) {
    copyBeforeSave_.insert(saveId);
}

// A copy that cannot be made fails the save, so the file is never replaced without one.
void SaveManager::KeepPendingCopy(const std::string& saveId) {
    const std::string path = SaveFilePath(saveId);
    if (!copyBeforeSave_.contains(saveId) || !HasSaveData(saveId)) {
        copyBeforeSave_.erase(saveId);
        return;
    }
    std::error_code failure;
    const std::string copy = AsideFile::KeepCopy(path, failure);
    if (failure) {
        throw std::system_error(failure, "Could not keep a copy of " + path);
    }
    copyBeforeSave_.erase(saveId);
    Log::Warning("[SaveManager] A copy of the save file for " + saveId + " was kept at " + copy +
                 ": parts of it could not be restored as they were");
}

bool SaveManager::HasSaveData(const std::string& saveId) const {
    std::error_code ignored;
    return std::filesystem::exists(SaveFilePath(saveId), ignored);
}

void SaveManager::DeleteSave(ISaveable* saveable) {
    DeleteSaveFile(saveable->SaveId());
    std::erase(saveables_, saveable);
}

void SaveManager::DeleteSaveFile(const std::string& saveId) {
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
    std::error_code failure;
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
        Instance()->OnSaved.Clear();
    }
    DeleteSaveData();
    Application::Quit();
}

void SaveManager::RestartInterval() {
    if (saveInterval > 0) {
        nextSaveTime_ = Time::UtcNow() + std::chrono::duration_cast<UtcClock::duration>(
                                             std::chrono::duration<double>(saveInterval));
    }
}

void SaveManager::OnStart() {
    Log::Info("Save folder path: " + SaveFolderPath());
    RestartInterval();
}

void SaveManager::OnUpdate() {
    if (saveInterval > 0 && Time::UtcNow() >= nextSaveTime_) {
        Save();
    }
}

void SaveManager::OnPause(bool paused) {
    if (paused) {
        Save();
    }
}

void SaveManager::OnDestroy() {
    SingletonComponent::OnDestroy();
    Save();
}

}  // namespace tessera
