#pragma once

#include "engine/render/Color32.h"
#include "engine/runtime/Vector2.h"

namespace tessera {

// One vertex of a user-interface mesh: a position in the element's local units, a colour and a
// texture coordinate. The layout is what the GPU buffers hold, so it stays packed.
struct Vertex {
    Vector2 position;
    Color32 color;
    Vector2 uv;

    friend constexpr bool operator==(const Vertex&, const Vertex&) = default;
};

static_assert(sizeof(Vertex) == 20, "vertex buffers assume a packed 20-byte vertex");

}  // namespace tessera
