#pragma once

namespace tessera {

// Teaches Resources to load ".wav" files as audio clips.
class AudioAssetLoaders {
public:
    static void Register();
};

}  // namespace tessera
