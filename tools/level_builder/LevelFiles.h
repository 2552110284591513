#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace tessera {

// Where a level's two resources go under a resource folder: the level file "<dir>/<id>.txt"
// and the bytes file "<resources path>_bytes.bytes", <dir> being the resources path's folder.
class LevelFiles {
public:
    static std::filesystem::path LevelFilePath(const std::filesystem::path& root,
                                               const std::string& id,
                                               const std::string& resourcesPath);
    static std::filesystem::path BytesFilePath(const std::filesystem::path& root,
                                               const std::string& resourcesPath);

    static bool Write(const std::filesystem::path& root, const std::string& id,
                      const std::string& resourcesPath, const std::vector<std::uint8_t>& bytes,
                      std::string& error);
};

}  // namespace tessera
