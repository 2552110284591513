/*
 * Works out where a level's two files live under a resource folder and writes them. Both paths
 * derive from the same root and resources path, and the level file text comes from LevelTextFile,
 * so a reader can get from that file to the bytes.
 */
#include "level_builder/LevelFiles.h"

#include <fstream>

#include "level_builder/LevelTextFile.h"

namespace tessera {
namespace {

bool WriteFile(const std::filesystem::path& path, const char* data, std::size_t size,
               std::string& error) {
    std::error_code code;
    // The error code is dropped on purpose of the flow: if the folder could not be made, opening
    // the file fails and the stream test below reports it.
    std::filesystem::create_directories(path.parent_path(), code);
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(data, static_cast<std::streamsize>(size));
    if (!file) {
        error = "cannot write " + path.string();
        return false;
    }
    return true;
}

}  // namespace

std::filesystem::path LevelFiles::LevelFilePath(const std::filesystem::path& root,
                                                const std::string& id,
                                                const std::string& resourcesPath) {
    // With id "cat" and resources path "Pictures/cat01" this gives root/Pictures/cat.txt; the
    // path's last part is dropped in favour of the id.
    return root / std::filesystem::path(resourcesPath).parent_path() / (id + ".txt");
}

std::filesystem::path LevelFiles::BytesFilePath(const std::filesystem::path& root,
                                                const std::string& resourcesPath) {
    return root / (resourcesPath + "_bytes.bytes");
}

bool LevelFiles::Write(const std::filesystem::path& root, const std::string& id,
                       const std::string& resourcesPath, const std::vector<std::uint8_t>& bytes,
                       std::string& error) {
    const std::string text = LevelTextFile{id, resourcesPath}.Text();
    // The bytes go first, and a failure there stops the chain before the level file is written.
    return WriteFile(BytesFilePath(root, resourcesPath),
                     reinterpret_cast<const char*>(bytes.data()), bytes.size(), error) &&
           WriteFile(LevelFilePath(root, id, resourcesPath), text.data(), text.size(), error);
}

}  // namespace tessera
