#pragma once

namespace tessera {

// Teaches Resources to load ".png" files as textures and ".ttf" files as fonts.
class RenderAssetLoaders {
public:
    static void Register();
};

}  // namespace tessera
