#pragma once

#include <memory>

#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"

namespace tessera::demo {

// Shapes the demo draws with, made in code so the demo needs no files.
class DemoTextures {
public:
    // A white rounded square whose corners nine-slicing keeps round at any size.
    static std::shared_ptr<Sprite> RoundedRect(int radius);
    static std::shared_ptr<Sprite> Circle(int diameter);
    // Soft diagonal stripes that tile seamlessly with repeat wrapping.
    static std::shared_ptr<Texture2D> Stripes(int size);
};

}  // namespace tessera::demo
