#pragma once

#include <memory>

#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"

namespace tessera::viewer {

// The few images the viewer draws, made in code so the viewer needs no assets of its own.
class ViewerTextures {
public:
    // A white disc with a soft rim, tinted by the image that shows it.
    static std::shared_ptr<Sprite> Disc(int diameter);
    // Light diagonal stripes that repeat every `period` picture pixels: the mark of the blank
    // regions of the selected colour.
    static std::shared_ptr<Texture2D> HighlightStripes(int period);
};

}  // namespace tessera::viewer
