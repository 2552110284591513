/*
 * Keeps a rect centred in its parent at the largest size that holds a given aspect. A new aspect
 * and the per-frame update both end in Fit, which remembers the parent size it last used and
 * writes a new size only when that differs.
 */
#include "engine/mobile_ads/AdPictureFit.h"

#include <algorithm>

#include "engine/runtime/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace tessera {

void AdPictureFit::OnCreate() {
    if (RectTransform* rect = RectTransform::Of(GetGameObject())) {
        rect->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
        rect->SetPivot({0.5f, 0.5f});
        rect->SetAnchoredPosition({0, 0});
    }
}

void AdPictureFit::SetAspect(float aspect) {
    aspect_ = aspect;
    // Forgets the last measured size, so Fit applies the new aspect although the parent has not
    // changed.
    parentSize_ = {-1, -1};
    Fit();
}

// Measured every frame but applied only on a change, so a still ad rebuilds nothing.
void AdPictureFit::OnUpdate() {
    Fit();
}

void AdPictureFit::Fit() {
    RectTransform* rect = RectTransform::Of(GetGameObject());
    const RectTransform* parent = RectTransform::Of(GetGameObject()->Parent());
    if (!rect || !parent) {
        return;
    }
    const Vector2 size = parent->Size();
    if (size.x == parentSize_.x && size.y == parentSize_.y) {
        return;
    }
    parentSize_ = size;
    Vector2 fitted = size;
    if (aspect_ > 0 && size.x > 0 && size.y > 0) {
        // At aspect 1.5 a 300 by 100 parent is limited by height and gives 150 by 100; a 150 by
        // 300 parent is limited by width and gives 150 by 100 too.
        fitted = size.x / size.y > aspect_ ? Vector2{size.y * aspect_, size.y}
                                           : Vector2{size.x, size.x / aspect_};
    }
    rect->SetSizeDelta({std::max(fitted.x, 0.0f), std::max(fitted.y, 0.0f)});
}

}  // namespace tessera
