#pragma once

#include <memory>
#include <vector>

#include "engine/runtime/Component.h"
#include "engine/runtime/Vector2.h"
#include "engine/runtime/WeakHandle.h"

namespace tessera {

class Camera;
class CanvasBatcher;
class RectTransform;

enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera };

// The root of a user-interface tree. It spans its target (the screen, or its camera's target)
// and measures its tree in units of target pixels divided by the scale factor, so a layout
// made for a reference resolution fits any window.
class Canvas final : public Component {
public:
    Canvas();
    ~Canvas() override;

    // Enabled canvases that have no canvas above them, in drawing order.
    static std::vector<Canvas*> Roots();
    // The nearest canvas on the object or above it.
    static Canvas* Enclosing(const GameObject* object);

    RenderMode Mode() const { return mode_; }
    void SetRenderMode(RenderMode mode);
    // The camera of a camera canvas; null for canvases drawn over the screen.
    Camera* WorldCamera() const;
    void SetWorldCamera(Camera* camera);

    float ScaleFactor() const { return scaleFactor_; }
    void SetScaleFactor(float factor);
    int SortingOrder() const { return sortingOrder_; }
    void SetSortingOrder(int order);

    RectTransform* GetRectTransform() const { return rect_; }
    Vector2 TargetPixelSize() const;
    // Spans the root rectangle over the target at the current scale factor.
    void FitToTarget();

    CanvasBatcher& Batcher() { return *batcher_; }

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    RenderMode mode_ = RenderMode::ScreenSpaceOverlay;
    WeakHandle<Camera> camera_;
    float scaleFactor_ = 1.0f;
    int sortingOrder_ = 0;
    RectTransform* rect_ = nullptr;
    std::unique_ptr<CanvasBatcher> batcher_;
};

}  // namespace tessera
