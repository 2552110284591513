#pragma once

#include <memory>

#include "engine/render/RenderTexture.h"

namespace tessera {

struct LevelFileData;

// A picture as it looks once completed, every region in its colour over the black of its lines,
// drawn anti-aliased into a texture of its own.
class FinishedPicture {
public:
    static constexpr int kAntiAliasing = 4;

    // At most `longestSide` pixels on its longer side and never larger than the picture; null
    // when nothing renders or the picture has no size.
    static std::shared_ptr<RenderTexture> Render(const LevelFileData& file, int longestSide);
};

}  // namespace tessera
