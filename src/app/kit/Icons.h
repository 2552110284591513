#pragma once

#include <memory>

#include "engine/render/Sprite.h"

namespace tessera {

// The game's shapes and icons, drawn in code and anti-aliased, so the game ships no image files
// for them. Sizes are texture pixels; ask for about the size the element shows at the reference
// layout. Each shape is made once per size and shared. Icons are white unless said otherwise,
// to be tinted by the image that shows them.
class Icons {
public:
    // A rounded rectangle for nine-slicing: its corners keep their radius at any size.
    static std::shared_ptr<Sprite> RoundedRect(int radius);
    // The soft shadow of a rounded rectangle, also for nine-slicing; it reaches `blur` pixels
    // beyond the rectangle's edge on every side.
    static std::shared_ptr<Sprite> Shadow(int radius, int blur);
    static std::shared_ptr<Sprite> Disc(int diameter);
    static std::shared_ptr<Sprite> Ring(int diameter, int thickness);

    static std::shared_ptr<Sprite> Check(int size);
    static std::shared_ptr<Sprite> Lock(int size);
    // In its own gold, not tinted.
    static std::shared_ptr<Sprite> Coin(int size);
    static std::shared_ptr<Sprite> Lightbulb(int size);
    static std::shared_ptr<Sprite> Magnifier(int size);
    static std::shared_ptr<Sprite> BackArrow(int size);
    static std::shared_ptr<Sprite> Close(int size);
    static std::shared_ptr<Sprite> Palette(int size);
    static std::shared_ptr<Sprite> Grid(int size);
    static std::shared_ptr<Sprite> Gear(int size);
    // Sharing: a camera and a bird for the two social apps, three linked dots for anywhere
    // else, an arrow into a tray for keeping a copy.
    static std::shared_ptr<Sprite> Camera(int size);
    static std::shared_ptr<Sprite> Bird(int size);
    static std::shared_ptr<Sprite> Share(int size);
    static std::shared_ptr<Sprite> Download(int size);
    // A play mark cut out of a disc: watching a video.
    static std::shared_ptr<Sprite> PlayVideo(int size);
    // A round brush on a slanted handle: painting with strokes.
    static std::shared_ptr<Sprite> Brush(int size);
};

}  // namespace tessera
