/*
 * Finds the resources folder by testing the installed place first and the built-in one second,
 * each accepted only if it holds the required subfolder.
 */
#include "engine/platform/ResourceLocation.h"

#include <system_error>

namespace tessera {

namespace {
// An empty folder must be refused first: joined with the subfolder it would be tested against the
// current directory.
bool HoldsResources(const std::filesystem::path& folder) {
    std::error_code error;
    return !folder.empty() &&
           std::filesystem::is_directory(folder / ResourceLocation::kRequiredFolder, error);
}
}  // namespace

// Works on the text alone: /usr/bin/tessera gives /usr/share/tessera.
std::filesystem::path ResourceLocation::InstalledFolder(const std::filesystem::path& program) {
    return (program.parent_path() / kInstalledFolder).lexically_normal();
}

std::optional<std::filesystem::path> ResourceLocation::Find(const std::filesystem::path& program,
                                                            const std::filesystem::path& builtIn) {
    if (!program.empty()) {
        std::filesystem::path installed = InstalledFolder(program);
        if (HoldsResources(installed)) {
            return installed;
        }
    }
    if (HoldsResources(builtIn)) {
        return builtIn;
    }
    return std::nullopt;
}

// Where the link cannot be read, the empty path makes Find skip the installed folder.
std::filesystem::path ResourceLocation::RunningProgram() {
    std::error_code error;
    std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::filesystem::path() : program;
}

}  // namespace tessera
