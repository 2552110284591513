#include "engine/platform/BrowserPlatform.h"

#include <emscripten.h>

#include "engine/platform/SdlPlatform.h"

namespace tessera {

namespace {
// Zero frames per second: at the page's animation frames, which the browser paces to the display
// and holds while the tab is hidden.
constexpr int kAnimationFrameRate = 0;
}  // namespace

BrowserPlatform::BrowserPlatform(Options options)
    : sdl_(std::make_unique<SdlPlatform>(
          SdlPlatform::Options{.resourcesRoot = std::move(options.resourcesRoot),
                               .persistentDataPath = std::move(options.persistentDataPath),
                               .antiAliasing = 1})) {}

BrowserPlatform::~BrowserPlatform() = default;

bool BrowserPlatform::Ready() const {
    return sdl_->Ready();
}

Engine& BrowserPlatform::GetEngine() {
    return sdl_->GetEngine();
}

void BrowserPlatform::Run() {
    emscripten_set_main_loop_arg(&BrowserPlatform::RunFrame, this, kAnimationFrameRate, false);
}

void BrowserPlatform::RunFrame(void* platform) {
    static_cast<BrowserPlatform*>(platform)->sdl_->RunFrame();
}

}  // namespace tessera
