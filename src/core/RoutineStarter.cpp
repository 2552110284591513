/*
 * Gives each routine a host object of its own and destroys that host once the routine has
 * finished.
 */
#include "core/RoutineStarter.h"

#include "engine/runtime/Log.h"
#include "engine/runtime/Scene.h"

namespace tessera {

void RoutineStarter::StartRoutine(Routine routine) {
    Scene* scene = Scene::Active();
    if (!scene) {
        Log::Error("A routine was started without a scene to run it");
        return;
    }
    GameObject* host = scene->CreateObject("routine");
    auto* starter = host->AddComponent<RoutineStarter>();
    // The qualified name is needed: the static StartRoutine hides the inherited one, and calling
    // it here would create host after host.
    starter->Component::StartRoutine(starter->RunThenRemoveHost(std::move(routine)));
}

Routine RoutineStarter::RunThenRemoveHost(Routine routine) {
    co_await std::move(routine);
    GetGameObject()->Destroy();
}

}  // namespace tessera
