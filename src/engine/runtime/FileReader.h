#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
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

    // A file checked as ReadAll checks it and kept open, for formats read piece by piece.
    class Opened {
    public:
        Opened(Opened&& other) noexcept;
        Opened& operator=(Opened&&) = delete;
        Opened(const Opened&) = delete;
        Opened& operator=(const Opened&) = delete;
        ~Opened();

        std::uint64_t Size() const { return size_; }
        // False unless all of `out` is filled from the bytes at `at`.
        bool ReadAt(std::uint64_t at, std::span<std::uint8_t> out) const;

    private:
        friend class FileReader;
        Opened(int descriptor, std::uint64_t size) : descriptor_(descriptor), size_(size) {}

        int descriptor_;
        std::uint64_t size_;
    };
    static std::optional<Opened> Open(const std::filesystem::path& file, std::string& error);
};

}  // namespace tessera
