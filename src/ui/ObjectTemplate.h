#pragma once

#include <functional>
#include <string>

#include "engine/runtime/Vector2.h"

namespace tessera {

class GameObject;
class Scene;

// What pools copy their instances from: a named element of a given size and the steps that fill
// it with its children and components. The scene code defines templates as an editor would
// define prefabs.
class ObjectTemplate {
public:
    using Builder = std::function<void(GameObject& root)>;

    ObjectTemplate() = default;
    ObjectTemplate(std::string name, Vector2 size, Builder build);

    const std::string& Name() const { return name_; }
    // The size of the root element's rectangle.
    Vector2 Size() const { return size_; }
    explicit operator bool() const { return static_cast<bool>(build_); }

    // A new root object of the scene with a rectangle of the template's size, built.
    GameObject* Instantiate(Scene& scene) const;

private:
    std::string name_;
    Vector2 size_;
    Builder build_;
};

}  // namespace tessera
