/*
 * Ties a component to its object and scene: routines and destruction are handed to the scene,
 * while changes of the enabled flag end in RefreshEnabledState, which picks the hook to call.
 */
#include "engine/runtime/Component.h"

#include "engine/runtime/Log.h"
#include "engine/runtime/Scene.h"

namespace tessera {

Scene& Component::GetScene() const {
    return gameObject_->GetScene();
}

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) {
        return;
    }
    enabled_ = enabled;
    RefreshEnabledState();
}

bool Component::IsActiveAndEnabled() const {
    return enabled_ && !destroyed_ && gameObject_->ActiveInHierarchy();
}

void Component::Destroy() {
    GetScene().ScheduleDestroy(this);
}

RoutineId Component::StartRoutine(Routine routine) {
    if (destroyed_ || !gameObject_->ActiveInHierarchy()) {
        Log::Warning("A routine could not be started because the object " + gameObject_->Name() +
                     " is inactive");
        // 0 tells the caller that no routine was started.
        return 0;
    }
    return GetScene().StartRoutine(this, std::move(routine));
}

void Component::StopRoutine(RoutineId id) {
    GetScene().StopRoutine(this, id);
}

void Component::StopAllRoutines() {
    GetScene().StopRoutinesOf(this);
}

void Component::RefreshEnabledState() {
    const bool now = IsActiveAndEnabled();
    if (now == notifiedEnabled_) {
        return;
    }
    // Stored before the hook runs, so a hook that calls SetEnabled is compared with the new state
    // and the same hook is not raised twice.
    notifiedEnabled_ = now;
    if (now) {
        OnEnable();
    } else {
        OnDisable();
    }
}

}  // namespace tessera
