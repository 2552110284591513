/*
 * Keeps the list of enabled canvases, picks the roots among them for drawing and fits a root's
 * rectangle to its target. Enabling and disabling edit one shared list, which Roots filters by
 * hierarchy and then sorts. Setters that affect drawing touch a global change counter, which the
 * batcher compares to decide whether it may skip a rebuild.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>

#include "engine/runtime/GameObject.h"
#include "engine/ui/Camera.h"
#include "engine/ui/CanvasBatcher.h"
#include "engine/ui/Display.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiChangeCounter.h"

namespace tessera {

namespace {
// Enabled canvases in the order they were enabled, which breaks ties of sorting order.
std::vector<Canvas*>& EnabledCanvases() {
    static std::vector<Canvas*> canvases;
    return canvases;
}
}  // namespace

Canvas::Canvas() : batcher_(std::make_unique<CanvasBatcher>()) {}

Canvas::~Canvas() {
    std::erase(EnabledCanvases(), this);
}

std::vector<Canvas*> Canvas::Roots() {
    std::vector<Canvas*> roots;
    for (Canvas* canvas : EnabledCanvases()) {
        const GameObject* parent = canvas->GetGameObject()->Parent();
        // The search starts at the parent, since from its own object a canvas would find itself.
        if (!parent || !Enclosing(parent)) {
            roots.push_back(canvas);
        }
    }
    // An unstable sort could lose the enabling order among equal sorting orders.
    std::stable_sort(roots.begin(), roots.end(), [](const Canvas* a, const Canvas* b) {
        return a->sortingOrder_ < b->sortingOrder_;
    });
    return roots;
}

Canvas* Canvas::Enclosing(const GameObject* object) {
    for (const GameObject* node = object; node; node = node->Parent()) {
        const RectTransform* rect = RectTransform::Of(node);
        if (Canvas* canvas = rect ? rect->GetCanvas() : nullptr) {
            return canvas;
        }
    }
    return nullptr;
}

void Canvas::SetRenderMode(RenderMode mode) {
    mode_ = mode;
    UiChangeCounter::Touch();
}

Camera* Canvas::WorldCamera() const {
    // In overlay mode a camera set earlier stays stored but is not reported.
    return mode_ == RenderMode::ScreenSpaceCamera ? camera_.Get() : nullptr;
}

void Canvas::SetWorldCamera(Camera* camera) {
    camera_ = camera;
    UiChangeCounter::Touch();
}

void Canvas::SetScaleFactor(float factor) {
    // Zero and negative factors are dropped because FitToTarget divides by the factor.
    if (factor > 0 && factor != scaleFactor_) {
        scaleFactor_ = factor;
        UiChangeCounter::Touch();
    }
}

void Canvas::SetSortingOrder(int order) {
    sortingOrder_ = order;
    UiChangeCounter::Touch();
}

Vector2 Canvas::TargetPixelSize() const {
    if (const Camera* camera = WorldCamera()) {
        return camera->PixelSize();
    }
    return {static_cast<float>(Display::Width()), static_cast<float>(Display::Height())};
}

void Canvas::FitToTarget() {
    if (GetGameObject()->Parent() && Enclosing(GetGameObject()->Parent())) {
        return;
    }
    // At 1920 by 1080 pixels and a factor of 2, the size becomes 960 by 540 units, scaled by 2
    // around the centre (960, 540), which spans the target exactly.
    const Vector2 pixels = TargetPixelSize();
    rect_->SetAnchors({0, 0}, {0, 0});
    rect_->SetPivot({0.5f, 0.5f});
    rect_->SetLocalRotation(0);
    rect_->SetLocalScale({scaleFactor_, scaleFactor_});
    rect_->SetSizeDelta(pixels / scaleFactor_);
    rect_->SetAnchoredPosition(pixels / 2);
}

void Canvas::OnCreate() {
    rect_ = RectTransform::Ensure(GetGameObject());
    rect_->Attach(this);
    FitToTarget();
}

void Canvas::OnEnable() {
    EnabledCanvases().push_back(this);
    UiChangeCounter::Touch();
}

void Canvas::OnDisable() {
    std::erase(EnabledCanvases(), this);
    UiChangeCounter::Touch();
}

void Canvas::OnDestroy() {
    // Does nothing when OnDisable has already taken the canvas out.
    std::erase(EnabledCanvases(), this);
    if (RectTransform* rect = RectTransform::Of(GetGameObject())) {
        rect->Attach(static_cast<Canvas*>(nullptr));
    }
}

}  // namespace tessera
