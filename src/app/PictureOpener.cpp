/*
 * Turns a picture named on the command line into a library level, and starts that level when the
 * component starts. Find checks the disk first: an existing file is reduced to its id, which then
 * goes through the same library lookup as a name typed directly.
 */
#include "app/PictureOpener.h"

#include <filesystem>
#include <fstream>

#include "levels/GameManager.h"
#include "levels/LevelData.h"

namespace tessera {

namespace {
constexpr const char* kBytesSuffix = "_bytes";

// The id a level file on disk declares; empty when it cannot be read.
std::string IdInLevelFile(const std::filesystem::path& file) {
    // A ".bytes" file is swapped for the ".txt" beside it: "glass07_bytes.bytes" has the stem
    // "glass07_bytes", loses the six characters of the suffix and becomes "glass07.txt".
    std::filesystem::path levelFile = file;
    if (file.extension() == ".bytes") {
        std::string stem = file.stem().string();
        if (stem.ends_with(kBytesSuffix)) {
            stem.resize(stem.size() - std::string(kBytesSuffix).size());
        }
        levelFile = file.parent_path() / (stem + ".txt");
    }
    std::ifstream in(levelFile);
    std::string id;
    std::getline(in, id);
    // getline removes only the line feed, so a file with Windows line endings leaves a carriage
    // return that would keep the id from matching.
    if (!id.empty() && id.back() == '\r') {
        id.pop_back();
    }
    return id;
}

LevelData* FindLevel(GameManager& game, const std::string& idOrPath) {
    for (LevelData* level : game.AllLevels()) {
        if (level->levelFile == idOrPath || level->Id() == idOrPath) {
            return level;
        }
    }
    return nullptr;
}
}  // namespace

LevelData* PictureOpener::Find(GameManager& game, const std::string& picture, std::string& error) {
    // With an error code the file check does not throw; a path that cannot be examined is simply
    // tried as an id.
    std::error_code failure;
    if (std::filesystem::is_regular_file(picture, failure)) {
        const std::string id = IdInLevelFile(picture);
        if (id.empty()) {
            error = "cannot read a picture id from " + picture;
            return nullptr;
        }
        if (LevelData* level = FindLevel(game, id)) {
            return level;
        }
        error = picture + " is the picture \"" + id + "\", which the library does not list";
        return nullptr;
    }
    if (LevelData* level = FindLevel(game, picture)) {
        return level;
    }
    error = "no picture \"" + picture + "\" in the library and no such level file";
    return nullptr;
}

void PictureOpener::OnStart() {
    if (level && GameManager::Exists()) {
        GameManager::Instance()->StartLevel(level);
    }
}

}  // namespace tessera
