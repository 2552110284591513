/*
 * Reads a folder into a sorted list of entries, turns that list into rows through the scene's
 * factory, and keeps both in step with the disk. Open replaces the folder, its entries and its
 * recorded modification time together, then rebuilds the rows, whose clicks lead back into Open
 * and Up or out through OnFileChosen. OnUpdate polls the recorded time and hands over to Reread,
 * which rebuilds only when the new listing differs. Until an Open succeeds folder_ is empty, and
 * polling and rereading do nothing.
 */
#include "engine/ui/FileChooser.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdlib>
#include <optional>
#include <system_error>

#include "engine/runtime/GameObject.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/PicturesFolder.h"
#include "engine/runtime/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace tessera {
namespace {

std::string Lower(std::string text) {
    // The lambda takes an unsigned char because std::tolower is undefined for negative values,
    // which a plain char can hold for bytes outside ASCII.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// A time that cannot be read comes back as the clock's epoch, so a folder that vanished compares
// as changed against the time recorded for it.
std::filesystem::file_time_type ModificationTime(const std::filesystem::path& folder) {
    std::error_code error;
    const auto time = std::filesystem::last_write_time(folder, error);
    return error ? std::filesystem::file_time_type{} : time;
}

// Relative paths are refused, and the error code overload makes an unreadable path count as no
// folder instead of throwing.
bool IsFolder(const std::optional<std::filesystem::path>& folder) {
    std::error_code error;
    return folder && folder->is_absolute() && std::filesystem::is_directory(*folder, error);
}

// Age a folder's time must exceed before OnUpdate relies on it: a folder changed 1 s ago is listed
// again at the next check, one changed 5 s ago only if its time has moved.
constexpr std::chrono::seconds kUnsettledTime{2};

}  // namespace

std::filesystem::path FileChooser::StartFolder() {
    if (const auto pictures = PicturesFolder::Path(); IsFolder(pictures)) {
        return *pictures;
    }
    const char* home = std::getenv("HOME");
    if (const auto folder = home ? std::optional<std::filesystem::path>(home) : std::nullopt;
        IsFolder(folder)) {
        return *folder;
    }
    std::error_code error;
    return std::filesystem::current_path(error);
}

// Only the file's side is lowered: photo.PNG matches ".png", but an entry ".PNG" in extensions
// would match nothing.
bool FileChooser::Accepts(const std::filesystem::path& file) const {
    const std::string extension = Lower(file.extension().string());
    return std::find(extensions.begin(), extensions.end(), extension) != extensions.end();
}

std::vector<FileChooser::Entry> FileChooser::List(const std::filesystem::path& folder,
                                                  std::string& error) const {
    std::vector<Entry> entries;
    std::error_code code;
    std::filesystem::directory_iterator it(folder, code);
    if (code) {
        error = code.message();
        return entries;
    }
    // The cap counts kept entries in the order the directory yields them. Sorting comes
    // afterwards, so that order, not the names, decides which 400 of a larger folder are listed.
    for (; it != std::filesystem::directory_iterator() && entries.size() < kMaxEntries;
         it.increment(code)) {
        const std::string name = it->path().filename().string();
        if (name.empty() || name[0] == '.') {
            continue;
        }
        // Kept apart from code, which ends the loop: an entry whose type cannot be read is skipped
        // and the listing goes on.
        std::error_code statError;
        if (it->is_directory(statError)) {
            entries.push_back({it->path(), name, true});
        } else if (it->is_regular_file(statError) && Accepts(it->path())) {
            entries.push_back({it->path(), name, false});
        }
        if (code) {
            break;
        }
    }
    std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
        if (a.isFolder != b.isFolder) {
            return a.isFolder;
        }
        const std::string lowerA = Lower(a.name);
        const std::string lowerB = Lower(b.name);
        // Names that differ only in case fall back to the exact name, so the order is fixed and
        // Reread can compare two listings directly.
        return lowerA != lowerB ? lowerA < lowerB : a.name < b.name;
    });
    return entries;
}

bool FileChooser::Open(const std::filesystem::path& folder) {
    std::string error;
    // Listed before any member is touched, so a failure leaves the current folder, entries and
    // rows as they were.
    std::vector<Entry> entries = List(folder, error);
    if (!error.empty()) {
        lastError_ = "Cannot open " + folder.string() + ": " + error;
        Log::Warning("[FileChooser] " + lastError_);
        return false;
    }
    lastError_.clear();
    folder_ = folder;
    folderTime_ = ModificationTime(folder);
    sinceCheck_ = 0;
    entries_ = std::move(entries);
    Rebuild();
    OnFolderOpened(folder_);
    return true;
}

void FileChooser::Reread() {
    if (folder_.empty()) {
        return;
    }
    // Climbs on a copy, since folder_ may only change through a successful Open. If /a/b/c is open
    // and b is deleted, the loop ends at /a.
    std::filesystem::path folder = folder_;
    std::error_code error;
    while (!std::filesystem::is_directory(folder, error) && folder.has_parent_path() &&
           folder.parent_path() != folder) {
        folder = folder.parent_path();
    }
    if (folder != folder_) {
        Open(folder);
        return;
    }
    // Read before listing: a change made during the listing then shows at the next look.
    const auto time = ModificationTime(folder_);
    std::string listError;
    std::vector<Entry> entries = List(folder_, listError);
    folderTime_ = time;
    sinceCheck_ = 0;
    // A failed listing keeps the old entries and rows; an identical one spares the rows from being
    // rebuilt.
    if (listError.empty() && entries != entries_) {
        entries_ = std::move(entries);
        Rebuild();
    }
}

void FileChooser::OnUpdate() {
    if (folder_.empty()) {
        return;
    }
    sinceCheck_ += Time::DeltaTime();
    if (sinceCheck_ < recheckSeconds) {
        return;
    }
    sinceCheck_ = 0;
    // A folder's time has a coarse grain: a change in the same tick as the last listing leaves
    // it as it was, so a time that young is no proof and the folder is listed again.
    const bool settled =
        std::filesystem::file_time_type::clock::now() - folderTime_ > kUnsettledTime;
    if (!settled || ModificationTime(folder_) != folderTime_) {
        Reread();
    }
}

bool FileChooser::Up() {
    // The parent path of a root is the root itself, so the second test is what stops there.
    if (!folder_.has_parent_path() || folder_.parent_path() == folder_) {
        return false;
    }
    return Open(folder_.parent_path());
}

void FileChooser::Rebuild() {
    RectTransform* list = content.Get();
    if (!list || !makeRow) {
        return;
    }
    for (const auto& child : list->GetGameObject()->Children()) {
        child->Destroy();
    }
    if (folder_.has_parent_path() && folder_.parent_path() != folder_) {
        AddRow(RowKind::Parent, "..", [this] { Up(); });
    }
    for (const Entry& entry : entries_) {
        // The click actions capture their own copy of the path, because Open replaces entries_ and
        // a reference into it would dangle.
        const std::filesystem::path path = entry.path;
        if (entry.isFolder) {
            AddRow(RowKind::Folder, entry.name, [this, path] { Open(path); });
        } else {
            AddRow(RowKind::File, entry.name, [this, path] { OnFileChosen(path); });
        }
    }
}

void FileChooser::AddRow(RowKind kind, const std::string& name, std::function<void()> onClick) {
    // The factory may return null; that row then gets no click action.
    if (Button* button = makeRow(*content.Get(), kind, name)) {
        button->OnClick += std::move(onClick);
    }
}

}  // namespace tessera
