#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "engine/runtime/Vector2.h"
#include "engine/ui/Rect.h"

namespace tessera {
class GameObject;
class HeadlessPlatform;
class LevelListItem;
class RectTransform;
class ScrollRect;
struct RegionData;
}  // namespace tessera

namespace tessera::testing {

// Plays the whole game the way a person does, through pointer input and the back key only. It
// reads the scene to know where things are (an element's rectangle, a region's triangles) but
// changes nothing itself: every step is a tap, a drag or a key press, followed by frames until
// the screen has come to rest. A step that cannot be done that way fails the test with what was
// in the way.
class Player {
public:
    // The shots folder is emptied first.
    Player(HeadlessPlatform& platform, std::filesystem::path shotsDir);

    // Frames until no tween plays and no load is pending; false after `maxFrames`.
    bool Settle();

    // The first shown object of that name (active, not faded out, taking input), depth first,
    // under `root` (the whole scene when null).
    GameObject* Find(const std::string& name, const GameObject* root = nullptr) const;
    // Scrolls the element into view if a scroll view holds it, then taps the middle of its
    // visible part, after checking that the tap would reach it and not something over it.
    bool Tap(const GameObject* target);
    bool TapNamed(const std::string& name, const GameObject* root = nullptr);
    // Presses the element as Tap does, keeps the finger on it that long, then lets go.
    bool Hold(const GameObject* target, float seconds);
    // Moves the mouse, no button pressed, over the middle of the element's visible part.
    bool Hover(const GameObject* target);
    void PressBack();

    // The home screen: a sub screen ("library", "works") by its navigation button, a category
    // by its tab, and a picture's tile on the shown list, scrolled to if need be.
    bool ShowSubScreen(const std::string& id);
    bool ShowCategory(const std::string& categoryName);
    LevelListItem* Tile(const std::string& levelId) const;
    bool TapTile(const std::string& levelId);

    // The colouring screen: picks a swatch, colours a region, or every region left.
    bool SelectColour(int colorIndex);
    bool ColourRegion(const RegionData& region);
    bool ColourEveryRegion();
    // Where a picture pixel is on the screen at the current zoom and pan.
    Vector2 ScreenPointOfPixel(Vector2 pixel) const;

    // Writes the screen to `<shots>/<NN>_<name>.png` and returns the file.
    std::filesystem::path Shot(const std::string& name);

    std::string CurrentScreenId() const;
    // The popup shown on top, empty when none.
    std::string TopPopupId() const;

private:
    // The part of the element that is on the screen and inside every clipping viewport above it.
    Rect VisibleBounds(const RectTransform& rect) const;
    bool ScrollIntoView(const RectTransform& rect);
    // Drags by `delta` screen pixels, holds still so that no fling follows, releases.
    void DragBy(Vector2 from, Vector2 delta);
    bool TapReaches(Vector2 point, const GameObject* target, std::string& blocker) const;
    std::optional<Vector2> TapPointInRegion(const RegionData& region) const;
    // The scrolling grid of the library or the works screen, whichever is shown.
    ScrollRect* ShownPictureList() const;

    HeadlessPlatform& platform_;
    std::filesystem::path shotsDir_;
    int shots_ = 0;
};

}  // namespace tessera::testing
