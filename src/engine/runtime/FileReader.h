#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>

namespace tessera {

// Reads whole files that come from outside the program (resources, saves, level files named on
// a command line) without trusting them: only regular files, at most `maxBytes` of them, read
// through a fixed-size buffer so a file that grows while it is read, or a link to a device that
// never ends, cannot take the memory.
class FileReader {
public:
    // Far above the largest picture or settings file; what is larger is not one of ours.
    static constexpr std::size_t kMaxDataBytes = std::size_t{64} << 20;

    // The file's content, or empty with a readable `error` that names the path.
    static std::optional<std::string> ReadAll(const std::filesystem::path& file,
                                              std::size_t maxBytes, std::string& error);
};

}  // namespace tessera
