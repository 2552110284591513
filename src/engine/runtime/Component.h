#pragma once

#include <cstdint>

#include "engine/runtime/Routine.h"
#include "engine/runtime/WeakHandle.h"

namespace tessera {

class GameObject;
class Scene;

using RoutineId = std::uint64_t;

// A piece of behaviour on a scene object. The frame loop calls the hooks; a component is owned
// by its object and reached by others through plain pointers for the length of a call, or
// through WeakHandle when the reference is kept.
class Component {
public:
    Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;
    virtual ~Component() = default;

    GameObject* GetGameObject() const { return gameObject_; }
    Scene& GetScene() const;
    template <class T>
    T* GetComponent() const;

    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool IsActiveAndEnabled() const;
    bool IsDestroyed() const { return destroyed_; }

    // Removes this component at the end of the frame.
    void Destroy();

    // Runs the routine up to its first wait now and then every frame until it ends, while the
    // object stays active and the component exists. Returns 0 when the object is inactive.
    RoutineId StartRoutine(Routine routine);
    void StopRoutine(RoutineId id);
    void StopAllRoutines();

    const LifeToken& Life() const { return life_; }

protected:
    virtual void OnCreate() {}
    virtual void OnStart() {}
    virtual void OnUpdate() {}
    virtual void OnPause(bool /*paused*/) {}
    virtual void OnDestroy() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}

private:
    friend class GameObject;
    friend class Scene;

    // Tells OnEnable or OnDisable when the active-and-enabled state moved since the last call.
    void RefreshEnabledState();

    GameObject* gameObject_ = nullptr;
    bool enabled_ = true;
    bool started_ = false;
    bool destroyed_ = false;
    bool notifiedEnabled_ = false;
    LifeToken life_;
};

}  // namespace tessera

// Component::GetComponent needs the complete object type; it is defined there.
#include "engine/runtime/GameObject.h"
