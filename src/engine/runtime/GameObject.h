#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/runtime/Component.h"
#include "engine/runtime/WeakHandle.h"

namespace tessera {

class Scene;

// A named node of the scene. It owns its components and its children; destruction is deferred
// to the end of the frame so that code running in the frame never sees a dangling object.
class GameObject {
public:
    GameObject(std::string name, Scene& scene);
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;
    ~GameObject();

    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    Scene& GetScene() const { return *scene_; }

    GameObject* Parent() const { return parent_; }
    const std::vector<std::unique_ptr<GameObject>>& Children() const { return children_; }
    GameObject* CreateChild(std::string name);
    // Moves this object under another parent (null: to the scene's roots), keeping its order
    // among the new siblings last.
    void SetParent(GameObject* parent);
    int SiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling();
    bool IsChildOf(const GameObject* ancestor) const;

    template <class T, class... Args>
    T* AddComponent(Args&&... args);
    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInParent() const;
    template <class T>
    T* GetComponentInChildren() const;
    const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }

    bool ActiveSelf() const { return activeSelf_; }
    // Kept up to date on every activation and reparenting, because the frame loop asks it of every
    // component every frame.
    bool ActiveInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);

    void Destroy();
    bool IsDestroyed() const { return destroyed_; }

    const LifeToken& Life() const { return life_; }

private:
    friend class Scene;

    Component* Attach(std::unique_ptr<Component> component);
    void RefreshEnabledStates();
    void UpdateActiveInHierarchy();
    void NotifyEnabledStates();
    void MarkDestroyed();
    std::vector<std::unique_ptr<GameObject>>& SiblingList() const;

    std::string name_;
    Scene* scene_;
    GameObject* parent_ = nullptr;
    std::vector<std::unique_ptr<GameObject>> children_;
    std::vector<std::unique_ptr<Component>> components_;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool destroyed_ = false;
    LifeToken life_;
};

template <class T, class... Args>
T* GameObject::AddComponent(Args&&... args) {
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = component.get();
    Attach(std::move(component));
    return raw;
}

template <class T>
T* GameObject::GetComponent() const {
    for (const auto& component : components_) {
        if (component->destroyed_) {
            continue;
        }
        if (auto* typed = dynamic_cast<T*>(component.get())) {
            return typed;
        }
    }
    return nullptr;
}

template <class T>
T* GameObject::GetComponentInParent() const {
    for (const GameObject* object = this; object; object = object->parent_) {
        if (T* found = object->GetComponent<T>()) {
            return found;
        }
    }
    return nullptr;
}

template <class T>
T* GameObject::GetComponentInChildren() const {
    if (T* found = GetComponent<T>()) {
        return found;
    }
    for (const auto& child : children_) {
        if (T* found = child->GetComponentInChildren<T>()) {
            return found;
        }
    }
    return nullptr;
}

template <class T>
T* Component::GetComponent() const {
    return gameObject_->GetComponent<T>();
}

}  // namespace tessera
