/*
 * Drives one scene through the stages of a frame in a fixed order and passes on pause and
 * low-memory notices. Once Shutdown has dropped the scene, RunFrame does nothing.
 */
#include "engine/runtime/Engine.h"

#include "engine/runtime/AllocatorPolicy.h"
#include "engine/runtime/Application.h"
#include "engine/runtime/Resources.h"
#include "engine/runtime/Time.h"

namespace tessera {

Engine::Engine() : scene_(std::make_unique<Scene>()) {
    AllocatorPolicy::Apply();
}

Engine::~Engine() {
    Shutdown();
}

void Engine::RunFrame(float deltaTime) {
    if (!scene_) {
        return;
    }
    Time::BeginFrame(deltaTime);
    Resources::Update();
    OnInput();
    scene_->RunStartHooks();
    scene_->RunUpdateHooks();
    scene_->AdvanceRoutines(false);
    OnLayoutAndRender();
    scene_->AdvanceRoutines(true);
    OnPresent();
    // Comes last, so what was destroyed during the frame still exists for every stage before it,
    // present included.
    scene_->FlushDestroyed();
}

void Engine::Pause(bool paused) {
    if (Application::IsPaused() == paused) {
        return;
    }
    Application::SetPaused(paused);
    if (scene_) {
        scene_->BroadcastPause(paused);
    }
}

void Engine::LowMemory() {
    Application::OnLowMemory()();
}

void Engine::Shutdown() {
    // A second call finds no scene, so the destructor may follow an explicit Shutdown.
    if (scene_) {
        scene_.reset();
        Resources::WaitForPendingReads();
    }
}

}  // namespace tessera
