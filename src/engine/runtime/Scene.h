#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/runtime/Component.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Routine.h"

namespace tessera {

// The tree of objects and the bookkeeping of the frame loop: components in creation order, the
// ones still waiting for their first frame, running routines and deferred destruction.
class Scene {
public:
    Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;
    ~Scene();

    // The scene that scene searches look in; one at a time.
    static Scene* Active();

    GameObject* CreateObject(std::string name, GameObject* parent = nullptr);
    const std::vector<std::unique_ptr<GameObject>>& Roots() const { return roots_; }

    // The first component of type T, in creation order, on an active object.
    template <class T>
    T* FindObjectOfType() const;
    template <class T>
    std::vector<T*> FindObjectsOfType() const;

    // Frame steps, in the order the frame loop runs them.
    void RunStartHooks();
    void RunUpdateHooks();
    void AdvanceRoutines(bool endOfFrame);
    void FlushDestroyed();
    void BroadcastPause(bool paused);

    // Destroys every object now, running their destroy hooks; used at shutdown.
    void DestroyAll();

    std::size_t ObjectCount() const;
    std::size_t RoutineCount() const;

private:
    friend class GameObject;
    friend class Component;

    struct RunningRoutine {
        RoutineId id;
        Component* host;
        Routine routine;
        bool stopped = false;
    };

    void Register(Component* component);
    void ScheduleDestroy(GameObject* object);
    void ScheduleDestroy(Component* component);
    RoutineId StartRoutine(Component* host, Routine routine);
    void StopRoutine(Component* host, RoutineId id);
    void StopRoutinesOf(const Component* host);
    void DropStoppedRoutines();
    void DestroyNow(GameObject* object);
    void DestroyNow(Component* component);
    std::unique_ptr<GameObject> Detach(GameObject* object);

    std::vector<std::unique_ptr<GameObject>> roots_;
    std::vector<Component*> components_;
    std::vector<Component*> pendingStart_;
    std::vector<GameObject*> objectsToDestroy_;
    std::vector<Component*> componentsToDestroy_;
    std::vector<std::unique_ptr<RunningRoutine>> routines_;
    RoutineId nextRoutineId_ = 1;
};

template <class T>
T* Scene::FindObjectOfType() const {
    for (Component* component : components_) {
        if (component->IsDestroyed() || !component->GetGameObject()->ActiveInHierarchy()) {
            continue;
        }
        if (auto* typed = dynamic_cast<T*>(component)) {
            return typed;
        }
    }
    return nullptr;
}

template <class T>
std::vector<T*> Scene::FindObjectsOfType() const {
    std::vector<T*> found;
    for (Component* component : components_) {
        if (component->IsDestroyed() || !component->GetGameObject()->ActiveInHierarchy()) {
            continue;
        }
        if (auto* typed = dynamic_cast<T*>(component)) {
            found.push_back(typed);
        }
    }
    return found;
}

}  // namespace tessera
