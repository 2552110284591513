#pragma once

#include <memory>

#include "engine/mobile_ads/AdCanvasStyle.h"
#include "engine/mobile_ads/CanvasPresenter.h"
#include "engine/mobile_ads/HouseAdSource.h"
#include "engine/runtime/Scene.h"

namespace tessera {

// The ads the player sees, in the game's look, showing the library's own pictures.
class HouseAdView {
public:
    static AdCanvasStyle Style();
    // The source defaults to the game manager's library.
    static std::unique_ptr<CanvasPresenter> Build(Scene& scene,
                                                  std::unique_ptr<HouseAdSource> source = nullptr);
};

}  // namespace tessera
