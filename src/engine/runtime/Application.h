#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/runtime/Callback.h"

namespace tessera {

// What the application as a whole offers the game: where player data lives, quitting, opening a
// link, and the platform's notices.
class Application {
public:
    // $XDG_DATA_HOME/tessera (or ~/.local/share/tessera), overridden by TESSERA_DATA_DIR and then
    // by a "--data-dir <path>" or "--data-dir=<path>" argument.
    static std::filesystem::path ResolvePersistentDataPath(const std::vector<std::string>& args);
    static void SetPersistentDataPath(std::filesystem::path path);
    static const std::string& PersistentDataPath();

    static void Quit();
    static bool IsQuitRequested();

    static void OpenURL(const std::string& url);
    // The platform decides how a link is opened; without one the request is only logged.
    static void SetUrlOpener(std::function<void(const std::string&)> opener);

    static bool IsPaused();
    static void SetPaused(bool paused);

    static Callback<>& OnLowMemory();
    // A file dropped onto the window, on the main thread.
    static Callback<const std::filesystem::path&>& OnFileDropped();
    // A file FileWriter put in place, from the thread that wrote it. Where files need more than
    // the disk to persist (the browser keeps them in IndexedDB), the platform makes them last.
    static Callback<const std::filesystem::path&>& OnFileWritten();

    static void Reset();
};

}  // namespace tessera
