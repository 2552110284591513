#include "engine/platform/HeadlessPlatform.h"

#include "engine/runtime/Application.h"
#include "engine/runtime/Resources.h"

namespace tessera {

namespace {
HeadlessPlatform::Options Prepared(HeadlessPlatform::Options options) {
    // Global state of the previous run must not leak into this one.
    Time::Reset();
    Application::Reset();
    Resources::Reset();
    if (!options.resourcesRoot.empty()) {
        Resources::SetRoot(options.resourcesRoot);
    }
    if (!options.persistentDataPath.empty()) {
        Application::SetPersistentDataPath(options.persistentDataPath);
    }
    return options;
}
}  // namespace

HeadlessPlatform::HeadlessPlatform(Options options)
    : options_(Prepared(std::move(options))), now_(options_.startTime) {
    Time::SetUtcSource([this] { return now_; });
}

HeadlessPlatform::~HeadlessPlatform() {
    engine_.Shutdown();
    Time::SetUtcSource({});
}

void HeadlessPlatform::RunFrame() {
    now_ += std::chrono::duration_cast<UtcClock::duration>(
        std::chrono::duration<double>(options_.frameTime));
    engine_.RunFrame(options_.frameTime);
}

void HeadlessPlatform::RunFrames(int count) {
    for (int i = 0; i < count; ++i) {
        RunFrame();
    }
}

void HeadlessPlatform::RunFor(float seconds) {
    const int frames = static_cast<int>(seconds / options_.frameTime + 0.5f);
    RunFrames(frames);
}

}  // namespace tessera
