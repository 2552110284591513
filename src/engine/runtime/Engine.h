#pragma once

#include <memory>

#include "engine/runtime/Callback.h"
#include "engine/runtime/Scene.h"

namespace tessera {

// The frame loop over one scene. Platforms feed it time and notices; the layers above hook the
// input, layout and render stages of a frame.
class Engine {
public:
    Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;
    ~Engine();

    Scene& GetScene() { return *scene_; }

    // One frame: input, first-frame hooks, per-frame hooks, routines, layout and render, end of
    // frame routines, present, deferred destruction.
    void RunFrame(float deltaTime);

    void Pause(bool paused);
    void LowMemory();
    // Destroys the scene, running every destroy hook; the engine is empty afterwards.
    void Shutdown();

    Callback<> OnInput;
    Callback<> OnLayoutAndRender;
    Callback<> OnPresent;

private:
    std::unique_ptr<Scene> scene_;
};

}  // namespace tessera
