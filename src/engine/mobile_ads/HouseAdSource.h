#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/render/Texture.h"

namespace tessera {

// One house ad: a picture of the game's own, its name, and what a tap on it does.
struct HouseAd {
    // Null when nothing could be drawn; the ad then shows its name alone.
    std::shared_ptr<Texture> picture;
    std::string title;
    std::function<void()> open;
};

// Where the ads on the canvas take their content from, so the drawing knows nothing of the game
// behind it. Main thread only.
class HouseAdSource {
public:
    using Ready = std::function<void(HouseAd)>;

    virtual ~HouseAdSource() = default;

    // Picks an ad whose picture is at most `longestSidePixels` on its longer side and hands it to
    // `ready`, at once or on a later frame. The id is for Cancel; 0 when the answer came at once.
    virtual int Request(int longestSidePixels, Ready ready) = 0;
    // The request's `ready` is not called any more.
    virtual void Cancel(int requestId) = 0;
};

}  // namespace tessera
