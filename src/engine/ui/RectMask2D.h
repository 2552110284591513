#pragma once

#include "engine/runtime/Component.h"

namespace tessera {

// Clips everything below its element to the element's rectangle, as scroll view viewports do.
// The clip is the rectangle's bounding box on the target, so it suits unrotated elements.
class RectMask2D final : public Component {
protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
};

}  // namespace tessera
