/*
 * Keeps scene nodes in a tree where one list owns each node: its parent's children or, without a
 * parent, the scene's roots. Moving a node passes its owning pointer from list to list, so its
 * address stays valid. A change of active flag or parent recomputes the cached state of the whole
 * subtree and then tells its components.
 */
#include "engine/runtime/GameObject.h"

#include <algorithm>

#include "engine/runtime/Scene.h"

namespace tessera {

GameObject::GameObject(std::string name, Scene& scene) : name_(std::move(name)), scene_(&scene) {}

GameObject::~GameObject() = default;

GameObject* GameObject::CreateChild(std::string name) {
    return scene_->CreateObject(std::move(name), this);
}

void GameObject::SetParent(GameObject* parent) {
    // Taking a descendant as parent would make a loop that no root owns: with A above B above C,
    // A.SetParent(C) does nothing.
    if (parent == parent_ || parent == this || (parent && parent->IsChildOf(this))) {
        return;
    }
    std::unique_ptr<GameObject> self = scene_->Detach(this);
    // SiblingList chooses by parent_, so this must come before the push or the object lands back
    // in its old list.
    parent_ = parent;
    SiblingList().push_back(std::move(self));
    RefreshEnabledStates();
}

std::vector<std::unique_ptr<GameObject>>& GameObject::SiblingList() const {
    return parent_ ? parent_->children_ : scene_->roots_;
}

int GameObject::SiblingIndex() const {
    const auto& siblings = SiblingList();
    for (std::size_t i = 0; i < siblings.size(); ++i) {
        if (siblings[i].get() == this) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

void GameObject::SetSiblingIndex(int index) {
    auto& siblings = SiblingList();
    const int current = SiblingIndex();
    const int last = static_cast<int>(siblings.size()) - 1;
    const int target = std::clamp(index, 0, last);
    if (current < 0 || current == target) {
        return;
    }
    std::unique_ptr<GameObject> self = std::move(siblings[current]);
    siblings.erase(siblings.begin() + current);
    // The target is the final index and needs no shift for the erased slot: moving A to 2 in A B C
    // D leaves B C D, then gives B C A D.
    siblings.insert(siblings.begin() + target, std::move(self));
}

void GameObject::SetAsLastSibling() {
    // One past the end; the clamp brings it down to the last index.
    SetSiblingIndex(static_cast<int>(SiblingList().size()));
}

bool GameObject::IsChildOf(const GameObject* ancestor) const {
    for (const GameObject* object = parent_; object; object = object->parent_) {
        if (object == ancestor) {
            return true;
        }
    }
    return false;
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) {
        return;
    }
    activeSelf_ = active;
    RefreshEnabledStates();
}

void GameObject::RefreshEnabledStates() {
    // The whole subtree knows its new state before any hook runs, so a hook sees it everywhere.
    UpdateActiveInHierarchy();
    NotifyEnabledStates();
}

void GameObject::UpdateActiveInHierarchy() {
    // Reads the parent's cached flag, so a parent must be updated before its children.
    activeInHierarchy_ = activeSelf_ && (!parent_ || parent_->activeInHierarchy_);
    for (const auto& child : children_) {
        child->UpdateActiveInHierarchy();
    }
}

void GameObject::NotifyEnabledStates() {
    for (const auto& component : components_) {
        if (!activeInHierarchy_) {
            // Deactivating an object ends the routines of its components.
            scene_->StopRoutinesOf(component.get());
        }
        component->RefreshEnabledState();
    }
    for (const auto& child : children_) {
        child->NotifyEnabledStates();
    }
}

void GameObject::Destroy() {
    scene_->ScheduleDestroy(this);
}

void GameObject::MarkDestroyed() {
    // Only flags are set here; the objects still exist, and GetComponent skips the flagged
    // components.
    destroyed_ = true;
    for (const auto& component : components_) {
        component->destroyed_ = true;
        scene_->StopRoutinesOf(component.get());
    }
    for (const auto& child : children_) {
        child->MarkDestroyed();
    }
}

Component* GameObject::Attach(std::unique_ptr<Component> component) {
    Component* raw = component.get();
    // Set before OnCreate, because a component's GetComponent goes through this pointer.
    raw->gameObject_ = this;
    components_.push_back(std::move(component));
    scene_->Register(raw);
    raw->OnCreate();
    raw->RefreshEnabledState();
    return raw;
}

}  // namespace tessera
