#include "engine/platform/BrowserPlatform.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <utility>

#include "engine/platform/BrowserStorage.h"
#include "engine/platform/SdlPlatform.h"
#include "engine/runtime/Application.h"
#include "engine/runtime/Log.h"

namespace tessera {

namespace {
// A hidden page gets no animation frames, and may be closed or killed without another: the game
// hears its pause (and saves) from the browser's own notice, at once, rather than from SDL's
// event in a frame that may never come. SDL's events pause and resume it again when frames run.
EM_BOOL PauseWhenHidden(int, const EmscriptenVisibilityChangeEvent* event, void* engine) {
    if (event->hidden) {
        static_cast<Engine*>(engine)->Pause(true);
    }
    return EM_FALSE;
}

// Zero frames per second: at the page's animation frames, which the browser paces to the display
// and holds while the tab is hidden.
constexpr int kAnimationFrameRate = 0;
}  // namespace

BrowserPlatform::BrowserPlatform(Options options) {
    BrowserStorage::Mount(options.persistentDataPath);
    Application::OnFileWritten() += {&BrowserStorage::Keep};
    sdl_ = std::make_unique<SdlPlatform>(
        SdlPlatform::Options{.resourcesRoot = std::move(options.resourcesRoot),
                             .persistentDataPath = std::move(options.persistentDataPath),
                             .antiAliasing = 1});
}

BrowserPlatform::~BrowserPlatform() = default;

bool BrowserPlatform::Ready() const {
    return sdl_->Ready();
}

Engine& BrowserPlatform::GetEngine() {
    return sdl_->GetEngine();
}

void BrowserPlatform::Run(std::function<void(Engine&)> buildGame) {
    buildGame_ = std::move(buildGame);
    emscripten_set_main_loop_arg(&BrowserPlatform::RunFrame, this, kAnimationFrameRate, false);
}

void BrowserPlatform::RunFrame(void* platform) {
    auto* self = static_cast<BrowserPlatform*>(platform);
    if (self->buildGame_) {
        self->BuildOnceStorageAnswered();
        return;
    }
    self->sdl_->RunFrame();
}

void BrowserPlatform::BuildOnceStorageAnswered() {
    const BrowserStorage::State storage = BrowserStorage::Poll();
    if (storage == BrowserStorage::State::Loading) {
        return;
    }
    if (storage == BrowserStorage::State::Refused) {
        Log::Warning("[BrowserStorage] The browser refused the storage (" +
                     BrowserStorage::RefusalReason() + "); this session's progress is not kept");
    }
    std::exchange(buildGame_, nullptr)(sdl_->GetEngine());
    emscripten_set_visibilitychange_callback(&sdl_->GetEngine(), EM_FALSE, &PauseWhenHidden);
}

}  // namespace tessera
