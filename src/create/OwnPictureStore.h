#pragma once

#include <cstdint>
#include <filesystem>
#include <set>
#include <span>
#include <string>
#include <vector>

#include "engine/runtime/FileWriter.h"

namespace tessera {

// The files of the player's own pictures, in a folder of their own under the data folder, never
// beside the shipped ones: per picture a level file "<id>.txt" and its "<id>_bytes.bytes", plus
// an index that lists them in the order they were made. Every file goes through the file writer,
// so a crash leaves the old file or the new one, never half of one.
class OwnPictureStore {
public:
    static constexpr const char* kFolderName = "my_pictures";
    static constexpr const char* kIndexName = "index.json";

    struct Entry {
        std::string id;
        std::string name;
        int width = 0;
        int height = 0;
        int colors = 0;
    };

    explicit OwnPictureStore(std::filesystem::path folder) : folder_(std::move(folder)) {}
    // `<data>/my_pictures`.
    static OwnPictureStore InDataFolder(const std::filesystem::path& dataFolder);

    const std::filesystem::path& Folder() const { return folder_; }

    // The level id its progress is kept under; never one of the library's.
    static std::string LevelId(const std::string& id) { return "my_" + id; }
    // The resource path the level file names, resolved under the mounted folder.
    static std::string ResourcePath(const std::string& id) {
        return std::string(kFolderName) + "/" + id;
    }

    // A fresh id from the clock, unused in the folder.
    std::string NewId() const;
    FileWriteResult WriteLevel(const std::string& id, std::span<const std::uint8_t> bytes) const;
    void RemoveLevel(const std::string& id) const;

    // The index; when it is missing or unreadable the pictures are found from their files, so a
    // broken index loses no picture, and so are pictures it does not list. An entry that could
    // not be read as it stands has the index kept aside before it is next written.
    std::vector<Entry> ReadIndex();
    bool WriteIndex(const std::vector<Entry>& entries);

private:
    std::vector<Entry> FindLevelFiles() const;
    void AddUnlisted(std::vector<Entry>& entries, std::set<std::string>& listed) const;
    bool KeepIndexCopy();

    std::filesystem::path folder_;
    bool keepIndexCopy_ = false;
};

}  // namespace tessera
