#pragma once

#include <filesystem>

namespace tessera {

// Where the list of every picture's source, author and licence is for this run: installed beside
// the installed resources (PREFIX/share/tessera and PREFIX/share/doc/tessera), or, for a game run
// from its build folder, in its source tree.
class AttributionFile {
public:
    static constexpr const char* kInstalledFile = "../doc/tessera/ATTRIBUTION.md";

    // The installed file when it is there, else `sourceTreeFile` when it is there, else empty.
    static std::filesystem::path Find(const std::filesystem::path& resources,
                                      const std::filesystem::path& sourceTreeFile);
};

}  // namespace tessera
