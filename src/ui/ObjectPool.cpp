/*
 * Tags each instance of the template with a PoolObject that records its pool and whether it is
 * parked, and searches the instances for a parked one on each request. Another is made only when
 * none is parked. Parking moves the instance under the pool's parent and hides it, either by
 * deactivating it or through a canvas group, depending on the behaviour chosen at construction.
 */
#include "ui/ObjectPool.h"

#include <utility>

#include "engine/runtime/Log.h"
#include "engine/runtime/Scene.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

namespace tessera {

ObjectPool::ObjectPool(ObjectTemplate objectTemplate, int initialSize, GameObject* parent,
                       PoolBehaviour behaviour)
    : scene_(parent ? &parent->GetScene() : Scene::Active()),
      template_(std::move(objectTemplate)),
      parent_(parent),
      behaviour_(behaviour) {
    // Each new instance is parked at once, so a size of 3 starts with three hidden instances, and
    // 0 makes none until the first request.
    for (int i = 0; i < initialSize; ++i) {
        CreateObject();
    }
}

PoolObject* ObjectPool::CreateObject() {
    GameObject* object = template_.Instantiate(*scene_);
    auto* poolObject = object->AddComponent<PoolObject>();
    // Lets the static ReturnObjectToPool find the right pool from the game object alone.
    poolObject->pool = this;
    if (behaviour_ == PoolBehaviour::VisibilityGroup) {
        CanvasGroup* group = object->GetComponent<CanvasGroup>();
        // The group must be in place before the instance is parked below, because Hide works
        // through it.
        poolObject->visibilityGroup = group ? group : object->AddComponent<CanvasGroup>();
    }
    instances_.emplace_back(poolObject);
    // Parks the instance even when GetObject is about to hand it out, so that new and reused ones
    // go through the same Show step.
    ReturnObjectToPool(*poolObject);
    return poolObject;
}

GameObject* ObjectPool::GetObject() {
    bool created = false;
    return GetObject(created);
}

GameObject* ObjectPool::GetObject(bool& created) {
    created = false;
    PoolObject* chosen = nullptr;
    for (const auto& instance : instances_) {
        // An instance destroyed elsewhere is passed over; its empty handle stays in the list.
        if (PoolObject* poolObject = instance.Get(); poolObject && poolObject->isInPool) {
            chosen = poolObject;
            break;
        }
    }
    if (!chosen) {
        chosen = CreateObject();
        created = true;
    }
    Show(*chosen);
    chosen->isInPool = false;
    // The object is still under the pool's parent here; the overload that takes a parent moves it
    // afterwards.
    return chosen->GetGameObject();
}

void ObjectPool::ReturnObjectToPool(PoolObject& poolObject) {
    poolObject.GetGameObject()->SetParent(parent_.Get());
    Hide(poolObject);
    poolObject.isInPool = true;
}

void ObjectPool::ReturnObjectToPool(GameObject* object) {
    PoolObject* poolObject = object ? object->GetComponent<PoolObject>() : nullptr;
    ObjectPool* pool = poolObject ? poolObject->pool.Get() : nullptr;
    if (!pool) {
        Log::Warning(
            "[ObjectPool] ReturnToPool: " + (object ? object->Name() : std::string("null")) +
            " does not belong to any pool.");
        return;
    }
    pool->ReturnObjectToPool(*poolObject);
}

void ObjectPool::ReturnAllObjectsToPool() {
    // Includes instances that are already parked; for them the return only sets the same parent
    // and hidden state again.
    for (PoolObject* poolObject : Instances()) {
        ReturnObjectToPool(*poolObject);
    }
}

GameObject* ObjectPool::CreatePoolContainer(GameObject* parent, const std::string& name) {
    GameObject* container = parent->CreateChild(name);
    RectTransform::Ensure(container);
    container->SetActive(false);
    return container;
}

std::vector<PoolObject*> ObjectPool::Instances() const {
    std::vector<PoolObject*> alive;
    for (const auto& instance : instances_) {
        if (PoolObject* poolObject = instance.Get()) {
            alive.push_back(poolObject);
        }
    }
    return alive;
}

void ObjectPool::Show(PoolObject& poolObject) const {
    if (behaviour_ == PoolBehaviour::Deactivate) {
        poolObject.GetGameObject()->SetActive(true);
        return;
    }
    if (CanvasGroup* group = poolObject.visibilityGroup.Get()) {
        group->SetAlpha(1);
        group->SetInteractable(true);
        group->SetBlocksRaycasts(true);
    }
}

void ObjectPool::Hide(PoolObject& poolObject) const {
    if (behaviour_ == PoolBehaviour::Deactivate) {
        poolObject.GetGameObject()->SetActive(false);
        return;
    }
    // The element stays active in this mode: alpha 0 makes it invisible, and turning off
    // interaction and raycasts keeps it from catching presses meant for what lies behind it.
    if (CanvasGroup* group = poolObject.visibilityGroup.Get()) {
        group->SetAlpha(0);
        group->SetInteractable(false);
        group->SetBlocksRaycasts(false);
    }
}

}  // namespace tessera
