#include "engine/ui/Graphic.h"

#include "engine/runtime/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/MeshEffect.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/UiChangeCounter.h"

namespace tessera {

void Graphic::SetColor(Color color) {
    if (color_ != color) {
        color_ = color;
        SetVerticesDirty();
    }
}

void Graphic::SetTint(Color tint) {
    if (tint_ != tint) {
        tint_ = tint;
        UiChangeCounter::Touch();
    }
}

Canvas* Graphic::GetCanvas() const {
    return Canvas::Enclosing(GetGameObject());
}

float Graphic::PixelsPerUnit() const {
    const Canvas* canvas = GetCanvas();
    return canvas ? canvas->ScaleFactor() : 1.0f;
}

void Graphic::SetVerticesDirty() {
    dirty_ = true;
    UiChangeCounter::Touch();
}

const Mesh& Graphic::GetMesh() {
    if (dirty_ || rect_->GetRect() != builtRect_ || NeedsRebuild()) {
        Rebuild();
    }
    return mesh_;
}

void Graphic::Rebuild() {
    builtRect_ = rect_->GetRect();
    mesh_.Clear();
    OnPopulateMesh(mesh_);
    for (const auto& component : GetGameObject()->Components()) {
        if (auto* effect = dynamic_cast<MeshEffect*>(component.get());
            effect && !effect->IsDestroyed()) {
            effect->ModifyMesh(mesh_);
        }
    }
    dirty_ = false;
    ++meshVersion_;
}

void Graphic::OnPopulateMesh(Mesh& mesh) {
    const Rect r = rect_->GetRect();
    const Color32 color = Color32::From(color_);
    mesh.AddQuad({{r.x, r.YMax()}, color, {0, 1}}, {{r.XMax(), r.YMax()}, color, {1, 1}},
                 {{r.XMax(), r.y}, color, {1, 0}}, {{r.x, r.y}, color, {0, 0}});
}

bool Graphic::Raycast(Vector2 screenPoint, const Camera* camera) const {
    return RectTransformUtility::RectangleContainsScreenPoint(*rect_, screenPoint, camera);
}

void Graphic::OnCreate() {
    rect_ = RectTransform::Ensure(GetGameObject());
    rect_->Attach(this);
}

void Graphic::OnEnable() {
    SetVerticesDirty();
}

void Graphic::OnDisable() {
    UiChangeCounter::Touch();
}

void Graphic::OnDestroy() {
    if (RectTransform* rect = RectTransform::Of(GetGameObject())) {
        rect->Attach(static_cast<Graphic*>(nullptr));
    }
}

}  // namespace tessera
