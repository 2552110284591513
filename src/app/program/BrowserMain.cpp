// The game in a web page: the same scene as the desktop's, on the browser's platform. The page
// packs the resources at /assets and the player's data lives at /data.
#include <memory>

#include "app/program/GameScene.h"
#include "engine/platform/BrowserPlatform.h"
#include "engine/runtime/Log.h"

namespace {
using namespace tessera;

// Frames run after main has returned, so the platform lives as long as the page.
std::unique_ptr<BrowserPlatform> platform;
}  // namespace

int main() {
    Log::Info(std::string("Tessera ") + TESSERA_VERSION + " in the browser");
    platform = std::make_unique<BrowserPlatform>(BrowserPlatform::Options{
        .resourcesRoot = TESSERA_ASSETS_DIR, .persistentDataPath = "/data"});
    if (!platform->Ready()) {
        Log::Error("[BrowserPlatform] No WebGL 2 canvas to draw on");
        return 1;
    }
    platform->Run([](Engine& engine) { GameScene::Build(engine.GetScene()); });
    return 0;
}
