#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "levels/LevelData.h"

namespace tessera::viewer {

// Finds and loads the level the viewer was asked for: a shipped picture id, a level resource
// path, or a level file on disk. A file on disk makes its folder the resources root, so the
// level's id and progress record work as they do for shipped pictures.
class LevelSource {
public:
    // The level with its file data loaded, or null (logged) when it cannot be read.
    static std::unique_ptr<LevelData> Open(const std::string& argument);

private:
    static std::unique_ptr<LevelData> OpenResource(const std::string& levelFile);
    static std::unique_ptr<LevelData> OpenFile(const std::filesystem::path& file);
    static bool Attach(LevelData& level, std::span<const std::uint8_t> bytes,
                       const std::string& source);
};

}  // namespace tessera::viewer
