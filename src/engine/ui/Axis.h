/*
 * Reads or writes one component of a Vector2 by axis, so one routine can serve both directions.
 */
#pragma once

#include "engine/runtime/Vector2.h"

namespace tessera {

enum class Axis { Horizontal = 0, Vertical = 1 };

inline float AxisValue(Vector2 v, Axis axis) {
    return axis == Axis::Horizontal ? v.x : v.y;
}
inline void SetAxisValue(Vector2& v, Axis axis, float value) {
    (axis == Axis::Horizontal ? v.x : v.y) = value;
}

}  // namespace tessera
