#pragma once

#include "engine/runtime/Scene.h"
#include "levels/LevelData.h"

namespace tessera::viewer {

class PictureViewer;

// Builds the viewer's screen: a title bar, the picture's scroll area and the palette strip along
// the bottom, laid out on the 1080 x 1920 reference, and shows the level in it.
class ViewerScene {
public:
    static constexpr float kHeaderHeight = 120.0f;
    static constexpr float kPaletteHeight = 220.0f;
    // The picture is anti-aliased in its cached layer; a multisampled screen would cost more
    // than a whole frame's budget on a small machine just to clear and resolve it.
    static constexpr int kScreenAntiAliasing = 1;

    static PictureViewer* Build(Scene& scene, LevelData& level);
};

}  // namespace tessera::viewer
