#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tessera {

// How a write ended. `failure` is empty when the file is in place, otherwise a readable reason
// naming the path; `diskFull` tells a full disk (or quota) from every other failure, so that the
// player can be told what to mend.
struct FileWriteResult {
    std::string failure;
    bool diskFull = false;
    std::filesystem::path written;

    bool Written() const { return failure.empty(); }
};

// The one way the game writes a file. The bytes go to a temporary file of this process beside the
// target, created afresh (never through a link or over another's file), reach the disk, and are
// renamed into place; then the folder is synced so the new name survives a power cut. Readers see
// the old file or the whole new one, two processes never share a temporary file, and a link at
// the target is replaced by the file rather than written through.
class FileWriter {
public:
    // Replaces whatever is at `target`; the missing folders above it are made.
    static FileWriteResult Replace(const std::filesystem::path& target,
                                   std::span<const std::uint8_t> bytes);
    static FileWriteResult Replace(const std::filesystem::path& target, std::string_view text);

    // Writes under the first of `names` that nothing in `folder` holds yet and never replaces a
    // file; the name taken is in `written`.
    static FileWriteResult CreateNew(const std::filesystem::path& folder,
                                     const std::vector<std::string>& names,
                                     std::span<const std::uint8_t> bytes);

    // Removes temporary files in `folder` that processes no longer running left behind when they
    // were stopped mid-write.
    static void RemoveStaleTemporaries(const std::filesystem::path& folder);
};

}  // namespace tessera
