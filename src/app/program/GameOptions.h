#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/WindowState.h"

namespace tessera {

// What the game was asked to do, from its command line.
struct GameOptions {
    // Where player data lives; absent: TESSERA_DATA_DIR, then the desktop's data folder.
    std::optional<std::filesystem::path> dataDir;
    // A picture to start on: a library id, a level resource path or a level file.
    std::optional<std::string> open;
    // Set: render the settled screen to this PNG file instead of opening a window.
    std::optional<std::filesystem::path> headlessOutput;
    // Window size in points, or the headless image size in pixels.
    int width = 0;
    int height = 0;
    // Given on the command line (--size or --windowed), not the default.
    bool sizeGiven = false;
    // --fullscreen (true) or --windowed (false); absent: as the window was left.
    std::optional<bool> fullscreen;
    // Opens the debug console (log and ads pages) over the game.
    bool debugConsole = false;
    bool help = false;
    bool version = false;

    static constexpr int kWindowWidth = 540;
    static constexpr int kWindowHeight = 960;
    static constexpr int kHeadlessWidth = 1080;
    static constexpr int kHeadlessHeight = 1920;
    static constexpr int kLargestSize = 8192;

    // Empty with a readable `error` when the arguments make no sense. Values follow their flag
    // as the next argument or after "=" ("--data-dir=DIR").
    static std::optional<GameOptions> Parse(const std::vector<std::string>& arguments,
                                            std::string& error);
    static const char* Usage();

    // The window for this run: the remembered one, with what the command line asked for instead.
    WindowState WindowFor(const WindowState& remembered) const;
    // Whether the command line chose the window, so this run's window is not remembered.
    bool OverridesWindow() const { return sizeGiven || fullscreen.has_value(); }
};

}  // namespace tessera
