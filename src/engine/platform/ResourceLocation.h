#pragma once

#include <filesystem>
#include <optional>

namespace tessera {

// Where the game's resources are. An installed program keeps them beside its own folder
// (PREFIX/bin/tessera and PREFIX/share/tessera), whatever the prefix or staging folder; a program
// run from its build folder uses the resources folder the build was configured with.
class ResourceLocation {
public:
    // Relative to the program's folder.
    static constexpr const char* kInstalledFolder = "../share/tessera";
    // A resources folder without its settings cannot start the game.
    static constexpr const char* kRequiredFolder = "settings";

    // The installed folder when it is there, else `builtIn` when it is there, else nothing.
    static std::optional<std::filesystem::path> Find(const std::filesystem::path& program,
                                                     const std::filesystem::path& builtIn);
    // The running program's own file (from /proc/self/exe); empty when it cannot be read.
    static std::filesystem::path RunningProgram();
    static std::filesystem::path InstalledFolder(const std::filesystem::path& program);
};

}  // namespace tessera
