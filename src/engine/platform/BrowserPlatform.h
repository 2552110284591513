#pragma once

#include <filesystem>
#include <functional>
#include <memory>

#include "engine/runtime/Engine.h"

namespace tessera {

class SdlPlatform;

// The platform in a web page. The SDL platform's window, input and sound work on the page's
// canvas as they do on the desktop: SDL's browser backend sizes the canvas from the page's
// style at the device's pixel ratio and follows resizes and rotation, and turns touch, mouse,
// wheel and keys into the events the SDL platform already reads. What the browser does its own
// way is the frame loop: the page's animation frames run the game, never a loop of ours; and the
// player's data, which lives in the page's IndexedDB (see BrowserStorage).
class BrowserPlatform {
public:
    struct Options {
        std::filesystem::path resourcesRoot;
        std::filesystem::path persistentDataPath;
    };

    explicit BrowserPlatform(Options options);
    BrowserPlatform(const BrowserPlatform&) = delete;
    BrowserPlatform& operator=(const BrowserPlatform&) = delete;
    ~BrowserPlatform();

    bool Ready() const;
    Engine& GetEngine();

    // Hands the frames to the browser and returns at once; the platform must outlive the page.
    // The game is built, into the engine, once the data folder is filled from the page's storage
    // (or the storage was refused).
    void Run(std::function<void(Engine&)> buildGame);

private:
    static void RunFrame(void* platform);
    void BuildOnceStorageAnswered();

    std::unique_ptr<SdlPlatform> sdl_;
    std::function<void(Engine&)> buildGame_;
};

}  // namespace tessera
