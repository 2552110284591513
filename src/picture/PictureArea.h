#pragma once

#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/render/Font.h"
#include "engine/render/Texture.h"
#include "engine/runtime/Callback.h"
#include "engine/runtime/Color.h"
#include "engine/runtime/Component.h"
#include "engine/runtime/Subscription.h"
#include "engine/runtime/Vector2.h"
#include "engine/runtime/WeakHandle.h"
#include "levels/LevelData.h"
#include "levels/RegionData.h"

namespace tessera {

class Camera;
class ColorNumbersText;
class PictureCreator;
class PictureScrollArea;
class RectTransform;
class RegionPulse;

// The picture of the colouring screen. It builds, once, a container with an optional border
// inside the scroll area's content, holding the picture and the region numbers over it. For
// each level it fits the picture into the padded viewport, sets the zoom limits and ties the
// numbers to the zoom: the largest regions' numbers appear first as the player zooms in. It
// turns taps into picture pixels, zooms onto a region for a hint, and zooms out and locks the
// input once the picture is complete.
//
// A long press followed by a drag (or any press in the scroll area's paint mode) paints: every
// picture pixel the pointer passes over is reported as a tap would be, so the game colours each
// region of the selected colour under it. With the mouse over a blank region of the selected
// colour the cursor is a hand. When the viewport changes size (a window resized) the picture is
// fitted again, keeping its zoom relative to the fit and the picture point in the middle.
// On request it zooms out to fit and shows where the blank regions are. A hint marks the region
// it zoomed to until the region is tapped or the view moves.
class PictureArea final : public Component {
public:
    // Canvas units a hinted region's number box spans at the least, where the picture has one
    // that large: about a fingertip, so the player sees and can tap it.
    static constexpr float HintSeenSize = 48;

    // The tuned values, authored in kSettingsFile: the margin around the fitted picture, how
    // far it zooms in, its outline, and how the region numbers are sized and when they appear
    // as the zoom grows.
    struct Settings {
        static constexpr const char* kSettingsFile = "settings/PictureAreaSettings";

        // Kept free between the scroll content's edges and the picture, on each side.
        float edgePadding = 0;
        // Added to the zoom at which the picture fits, to give the largest zoom.
        float maxScale = 1;
        // 0 or less draws no border.
        float borderSize = 1;
        // Number sizes in picture pixels.
        float maxNumberSize = 100;
        float minNumberSize = 10;
        // Glyph units.
        float digitSpacing = 0;
        float numberPadding = 0;
        // Fractions of the zoom range, counted down from the largest zoom, at which the first
        // numbers appear and at which all of them are shown.
        float numberStartAppearing = 1;
        float numberEndAppearing = 0;

        void Read(const nlohmann::json& json);
    };

    // Set before Initialize.
    Settings settings;
    WeakHandle<PictureScrollArea> pictureScrollArea;
    // Tiled over the blank regions of the selected colour.
    std::shared_ptr<Texture> regionBackground;
    Color borderColor = Color::White();
    // Null keeps the text layer's default font.
    std::shared_ptr<Font> numberTextFont;
    Color numberTextColor = Color::White();
    // The blank regions' pulse: its colour, and the smallest radius of the circles around
    // them, in units of the scroll area's viewport.
    Color regionPulseColor = Color::White();
    float regionMarkerRadius = 40;

    // A tap on the picture, in picture pixels from its lower-left corner. Assigned, not
    // accumulated.
    Delegate<void(int x, int y)> OnPixelClicked;

    // Builds the element tree; called once, before anything else.
    void Initialize();
    // Shows the game manager's active level with the colour selected.
    void Setup(int selectedColor);
    // Removes the picture and puts the scroll area back at rest.
    void Clear();
    void SetSelectedRegion(int colorIndex);
    // Shows the progress after it changed in any way (regions coloured or cleared): every
    // region is looked at again.
    void NotifyRegionColored();
    // Shows that one region was coloured: its triangles, its number and its mark alone change.
    void NotifyRegionColored(int regionId);
    // Zooms out and stops taking input until the next Clear.
    void NotifyLevelCompleted();
    // Brings the region's number to the middle of the view at the largest zoom, animated.
    void ZoomInOnRegion(const RegionData& region);
    // The blank region of the colour a hint brings into view: the smallest one whose number box
    // spans at least HintSeenSize on the screen at the hint's zoom, or the largest when none
    // does. -1 when there is none or no picture.
    int HintRegion(int colorIndex) const;
    // Zooms in on the region and marks it until it is tapped or the player moves the view.
    void ShowHint(const RegionData& region);
    // A hint is marking a region of that colour.
    bool ShowsHintFor(int colorIndex) const;
    // Zooms out until the whole picture fits and makes every blank region pulse for that long.
    void ShowRegionsLeft(float seconds);

    // Paint mode of the scroll area: a press and drag paints instead of panning.
    bool PaintMode() const;
    void SetPaintMode(bool enabled);

    RectTransform* PictureContainer() const { return pictureContainer_; }
    PictureCreator* Creator() const { return pictureCreator_; }
    ColorNumbersText* Numbers() const { return colorNumbersText_; }
    RegionPulse* Pulse() const { return regionPulse_; }
    // The level shown; null while no picture is set up.
    LevelData* ShownLevel() const { return level_; }

protected:
    void OnUpdate() override;
    void OnDisable() override;

private:
    void BuildContainer(RectTransform& content);
    void BuildPicture();
    void BuildPulse(RectTransform& content);
    void UpdateNumberVisibility();
    void OnTap(Vector2 screenPosition);
    void OnZoom(Vector2 scale);
    void OnPaintStart(Vector2 screenPosition);
    void OnPaintDrag(Vector2 screenPosition);
    void OnPaintEnd();
    void PaintAt(Vector2 screenPosition);
    // The picture pixel under a screen point, if the point is on the picture.
    std::optional<std::pair<int, int>> PixelAt(Vector2 screenPosition) const;
    Vector2 PictureSize() const;
    // The container's scale at which the picture fits the padded content.
    float FitFor(Vector2 contentSize) const;
    void Refit();
    void FollowHint();
    void EndHint();
    void UpdateCursor();
    bool HoversPaintableRegion() const;
    void ShowHand(bool hand);

    // Children of the scroll area's content; they live as long as the content.
    RectTransform* pictureContainer_ = nullptr;
    PictureCreator* pictureCreator_ = nullptr;
    ColorNumbersText* colorNumbersText_ = nullptr;
    // Over the scroll content, beside it: outside the picture's cached image.
    RegionPulse* regionPulse_ = nullptr;
    // None for a canvas drawn over the screen.
    WeakHandle<Camera> canvasCamera_;
    // Not owned: every level lives for the whole run.
    LevelData* level_ = nullptr;
    int selectedColor_ = 0;
    // The content size the picture was last fitted to.
    Vector2 fittedContentSize_;
    // Where the paint stroke was last seen, to paint the pixels in between; absent between
    // strokes.
    std::optional<Vector2> lastPaint_;
    std::optional<std::pair<int, int>> lastPaintPixel_;
    // What the cursor shape was worked out from; it is worked out again when any of it changes.
    struct HoverProbe {
        Vector2 mouse;
        Vector2 contentPosition;
        Vector2 contentScale;
        int selectedColor = 0;
        std::size_t coloredCount = 0;
        bool operator==(const HoverProbe&) const = default;
    };
    std::optional<HoverProbe> hoverProbe_;
    // Where the view rests once the hint's zoom is over; the hint ends when it moves from there.
    struct ViewPose {
        Vector2 position;
        Vector2 scale;
        bool operator==(const ViewPose&) const = default;
    };
    std::optional<ViewPose> hintView_;
    bool showsHand_ = false;
    std::vector<Subscription> areaInput_;
};

}  // namespace tessera
