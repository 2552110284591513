/*
 * Builds a scene object from stored settings, creating and sizing the root first so that the build
 * steps find its rectangle in place.
 */
#include "ui/ObjectTemplate.h"

#include <utility>

#include "engine/runtime/Scene.h"
#include "engine/ui/RectTransform.h"

namespace tessera {

ObjectTemplate::ObjectTemplate(std::string name, Vector2 size, Builder build)
    : name_(std::move(name)), size_(size), build_(std::move(build)) {}

GameObject* ObjectTemplate::Instantiate(Scene& scene) const {
    GameObject* root = scene.CreateObject(name_);
    RectTransform::Ensure(root)->SetSizeDelta(size_);
    // Calling an empty std::function throws; a default-made template yields a bare root instead.
    if (build_) {
        build_(*root);
    }
    return root;
}

}  // namespace tessera
