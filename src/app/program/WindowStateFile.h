#pragma once

#include <filesystem>

#include "engine/platform/WindowState.h"

namespace tessera {

// The desktop window's size, place and full-screen state between runs, kept as a small JSON
// file in the data folder. A missing file gives the defaults quietly; an unreadable one, or
// anything that is not a regular file, gives them with a log line, and is replaced at the next
// save.
class WindowStateFile {
public:
    static constexpr const char* FileName = "desktop_window.json";
    // Smallest and largest sizes taken from the file, in points.
    static constexpr int kSmallestSide = 100;
    static constexpr int kLargestSide = 8192;

    static std::filesystem::path In(const std::filesystem::path& dataDir) {
        return dataDir / FileName;
    }
    static WindowState Load(const std::filesystem::path& file, const WindowState& defaults);
    static bool Save(const std::filesystem::path& file, const WindowState& state);
};

}  // namespace tessera
