#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/runtime/Callback.h"
#include "engine/runtime/Component.h"
#include "engine/runtime/WeakHandle.h"

namespace tessera {

class Button;
class RectTransform;

// A file chooser of our own, for the pictures a player makes from their images: it lists one
// folder at a time, its sub folders first and then the files whose extension it accepts, each
// group sorted by name without regard to case, hidden entries left out. A click on a folder
// opens it, on a file chooses it. How a row looks is the scene's: it hands a factory that
// builds one row under the list's content and returns the row's button.
class FileChooser : public Component {
public:
    struct Entry {
        std::filesystem::path path;
        std::string name;
        bool isFolder = false;

        friend bool operator==(const Entry&, const Entry&) = default;
    };
    // The parent folder's row leads the list when there is one.
    enum class RowKind { Parent, Folder, File };
    using RowFactory =
        std::function<Button*(RectTransform& content, RowKind kind, const std::string& name)>;

    // A folder this large lists its first entries only; a row per entry of a huge folder would
    // cost more frames than it helps.
    static constexpr std::size_t kMaxEntries = 400;

    // Scene settings.
    WeakHandle<RectTransform> content;
    RowFactory makeRow;
    // Lower case, with the dot.
    std::vector<std::string> extensions = {".png", ".jpg", ".jpeg"};
    // How often the open folder is looked at for entries that came or went since it was listed:
    // a look at its modification time, and a listing only when that changed.
    float recheckSeconds = 1.0f;

    Callback<const std::filesystem::path&> OnFileChosen;
    Callback<const std::filesystem::path&> OnFolderOpened;

    // The pictures folder, else ~, else the working folder: the first that is a folder.
    static std::filesystem::path StartFolder();
    // The folder's entries as the chooser lists them; empty with `error` set when it cannot be
    // read.
    std::vector<Entry> List(const std::filesystem::path& folder, std::string& error) const;

    // Lists the folder; a folder that cannot be read is logged and the current one stays.
    bool Open(const std::filesystem::path& folder);
    bool Up();
    // Lists the open folder again and rebuilds the rows if its entries changed; a folder that is
    // gone gives way to the nearest one above it that is still there.
    void Reread();
    const std::filesystem::path& Folder() const { return folder_; }
    const std::vector<Entry>& Entries() const { return entries_; }
    // The reason the last Open failed; empty after one that succeeded.
    const std::string& LastError() const { return lastError_; }

protected:
    void OnUpdate() override;

private:
    bool Accepts(const std::filesystem::path& file) const;
    void Rebuild();
    void AddRow(RowKind kind, const std::string& name, std::function<void()> onClick);

    std::filesystem::path folder_;
    std::vector<Entry> entries_;
    std::string lastError_;
    std::filesystem::file_time_type folderTime_{};
    float sinceCheck_ = 0;
};

}  // namespace tessera
