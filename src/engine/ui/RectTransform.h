#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "engine/runtime/Component.h"
#include "engine/runtime/Vector2.h"
#include "engine/ui/Affine2D.h"
#include "engine/ui/Axis.h"
#include "engine/ui/Rect.h"

namespace tessera {

class CachedLayer;
class Canvas;
class CanvasGroup;
class Graphic;
class RectMask2D;
class LayoutSource;
class LayoutController;

// The rectangle of a user-interface element, placed inside its parent's rectangle by anchors
// (fractions of the parent), a pivot (fraction of itself), an anchored position and a size
// delta (the size beyond what the anchors span). Computed rectangles and transforms are cached
// until something in the interface changes.
class RectTransform final : public Component {
public:
    // The element's rectangle, or null when it has none. Cheaper than GetComponent.
    static RectTransform* Of(const GameObject* object);
    static RectTransform* Ensure(GameObject* object);
    RectTransform* ParentRect() const;

    Vector2 AnchorMin() const { return anchorMin_; }
    Vector2 AnchorMax() const { return anchorMax_; }
    Vector2 Pivot() const { return pivot_; }
    Vector2 AnchoredPosition() const { return anchoredPosition_; }
    Vector2 SizeDelta() const { return sizeDelta_; }
    Vector2 LocalScale() const { return localScale_; }
    // Rotation about the axis out of the screen, degrees, counter-clockwise.
    float LocalRotation() const { return localRotation_; }

    void SetAnchorMin(Vector2 value);
    void SetAnchorMax(Vector2 value);
    void SetAnchors(Vector2 min, Vector2 max);
    void SetPivot(Vector2 value);
    void SetAnchoredPosition(Vector2 value);
    void SetSizeDelta(Vector2 value);
    void SetLocalScale(Vector2 value);
    void SetLocalRotation(float degrees);

    // Edges relative to the anchors: lower-left and upper-right corner offsets.
    Vector2 OffsetMin() const;
    Vector2 OffsetMax() const;
    void SetOffsetMin(Vector2 value);
    void SetOffsetMax(Vector2 value);
    // Stretches the element between its parent's corners with no offsets.
    void StretchToParent();

    // The rectangle in the element's own space, relative to its pivot.
    Rect GetRect() const;
    Vector2 Size() const { return GetRect().Size(); }
    void SetSizeWithCurrentAnchors(Axis axis, float size);
    void SetSize(Vector2 size);

    // The pivot's position in the parent's space.
    Vector2 LocalPosition() const;
    const Affine2D& LocalToWorld() const;
    Affine2D WorldToLocal() const { return LocalToWorld().Inverse(); }
    // The pivot in world space: screen pixels for a canvas drawn over the screen.
    Vector2 WorldPosition() const;
    void SetWorldPosition(Vector2 position);
    // Lower-left, upper-left, upper-right, lower-right.
    std::array<Vector2, 4> WorldCorners() const;

    Graphic* GetGraphic() const { return graphic_; }
    CanvasGroup* GetCanvasGroup() const { return group_; }
    RectMask2D* GetMask() const { return mask_; }
    CachedLayer* GetLayer() const { return layer_; }
    Canvas* GetCanvas() const { return canvas_; }
    const std::vector<LayoutSource*>& LayoutSources() const { return layoutSources_; }
    const std::vector<LayoutController*>& LayoutControllers() const { return layoutControllers_; }

    // Parts of the element register here so that walks over the tree need no type searches.
    void Attach(Graphic* graphic) { graphic_ = graphic; }
    void Attach(CanvasGroup* group) { group_ = group; }
    void Attach(RectMask2D* mask) { mask_ = mask; }
    void Attach(CachedLayer* layer) { layer_ = layer; }
    void Attach(Canvas* canvas) { canvas_ = canvas; }
    void AttachLayoutSource(LayoutSource* source);
    void AttachLayoutController(LayoutController* controller);
    void DetachLayoutSource(LayoutSource* source);
    void DetachLayoutController(LayoutController* controller);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    struct Cache {
        std::uint64_t stamp = 0;
        const RectTransform* parent = nullptr;
        Rect rect;
        Affine2D world;
    };
    const Cache& Refreshed() const;
    static void Changed();

    Vector2 anchorMin_{0.5f, 0.5f};
    Vector2 anchorMax_{0.5f, 0.5f};
    Vector2 pivot_{0.5f, 0.5f};
    Vector2 anchoredPosition_;
    Vector2 sizeDelta_{100.0f, 100.0f};
    Vector2 localScale_{1.0f, 1.0f};
    float localRotation_ = 0.0f;

    mutable Cache cache_;

    Graphic* graphic_ = nullptr;
    CanvasGroup* group_ = nullptr;
    RectMask2D* mask_ = nullptr;
    CachedLayer* layer_ = nullptr;
    Canvas* canvas_ = nullptr;
    std::vector<LayoutSource*> layoutSources_;
    std::vector<LayoutController*> layoutControllers_;
};

}  // namespace tessera
