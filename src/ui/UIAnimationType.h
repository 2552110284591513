#pragma once

namespace tessera {

// The property of an element that a tween drives. The order is fixed: scene data stores it as a
// number.
enum class UIAnimationType {
    PositionX = 0,
    PositionY = 1,
    ScaleX = 2,
    ScaleY = 3,
    RotationZ = 4,
    Width = 5,
    Height = 6,
    Color = 7,
    Alpha = 8,
};

const char* UIAnimationTypeName(UIAnimationType type);

}  // namespace tessera
