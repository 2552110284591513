/*
 * Tries the installed attribution list first and the source tree's second, and returns an empty
 * path when neither is a regular file.
 */
#include "app/views/AttributionFile.h"

#include <system_error>

namespace tessera {

std::filesystem::path AttributionFile::Find(const std::filesystem::path& resources,
                                            const std::filesystem::path& sourceTreeFile) {
    // Receives the file tests' errors, so a path that cannot be examined counts as absent instead
    // of throwing.
    std::error_code error;
    const std::filesystem::path installed = (resources / kInstalledFile).lexically_normal();
    if (!resources.empty() && std::filesystem::is_regular_file(installed, error)) {
        return installed;
    }
    if (!sourceTreeFile.empty() && std::filesystem::is_regular_file(sourceTreeFile, error)) {
        return sourceTreeFile;
    }
    return {};
}

}  // namespace tessera
