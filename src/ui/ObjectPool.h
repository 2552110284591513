#pragma once

#include <string>
#include <vector>

#include "engine/runtime/GameObject.h"
#include "engine/runtime/WeakHandle.h"
#include "ui/ObjectTemplate.h"
#include "ui/PoolBehaviour.h"
#include "ui/PoolObject.h"

namespace tessera {

class Scene;

// Keeps instances of one template and hands them out and takes them back, so that lists and
// effects reuse elements instead of creating and destroying them. The pool never destroys an
// instance; parked ones wait, hidden, under the pool's parent.
class ObjectPool {
public:
    // Instances are made in the parent's scene, or the active one without a parent.
    ObjectPool(ObjectTemplate objectTemplate, int initialSize, GameObject* parent,
               PoolBehaviour behaviour);
    ObjectPool(const ObjectPool&) = delete;
    ObjectPool& operator=(const ObjectPool&) = delete;

    // The first parked instance in creation order, or a new one; shown again.
    GameObject* GetObject();
    GameObject* GetObject(bool& created);
    // The instance's component of type T, after placing the instance under the parent (its own
    // layout values kept); null when the template has no such component.
    template <class T>
    T* GetObject(GameObject* parent, bool& created);
    template <class T>
    T* GetObject();

    void ReturnObjectToPool(PoolObject& poolObject);
    // Parks an object in the pool it came from; an object of no pool is left as it is.
    static void ReturnObjectToPool(GameObject* object);
    void ReturnAllObjectsToPool();

    // A new hidden element under the parent, where parked instances can wait.
    static GameObject* CreatePoolContainer(GameObject* parent, const std::string& name);

    // Every instance ever created that still exists, in creation order.
    std::vector<PoolObject*> Instances() const;
    PoolBehaviour Behaviour() const { return behaviour_; }

    const LifeToken& Life() const { return life_; }

private:
    PoolObject* CreateObject();
    void Show(PoolObject& poolObject) const;
    void Hide(PoolObject& poolObject) const;

    Scene* scene_;
    ObjectTemplate template_;
    std::vector<WeakHandle<PoolObject>> instances_;
    WeakHandle<GameObject> parent_;
    PoolBehaviour behaviour_;
    LifeToken life_;
};

template <class T>
T* ObjectPool::GetObject(GameObject* parent, bool& created) {
    GameObject* object = GetObject(created);
    object->SetParent(parent);
    return object->GetComponent<T>();
}

template <class T>
T* ObjectPool::GetObject() {
    bool created = false;
    return GetObject(created)->GetComponent<T>();
}

}  // namespace tessera
