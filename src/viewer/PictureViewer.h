#pragma once

#include <memory>

#include "engine/render/Texture.h"
#include "engine/runtime/Component.h"
#include "engine/runtime/Vector2.h"
#include "levels/LevelData.h"

namespace tessera {
class Canvas;
class ColorNumbersText;
class PictureCreator;
class PictureScrollArea;
class RectTransform;
}  // namespace tessera

namespace tessera::viewer {

class PaletteStrip;

// Shows one level in the scroll area, fitted into the viewport as the game's picture is, and
// ties the rest of the viewer to it: the palette selects the highlighted colour, the zoom decides
// which numbers are legible enough to show, and keys colour regions so a finished picture can
// be looked at.
class PictureViewer final : public Component {
public:
    // A number shows once its block (its size, the longer side) is at least this many screen
    // pixels: smaller ones could not be read.
    static constexpr float kMinNumberScreenPixels = 16.0f;
    static constexpr float kEdgePadding = 24.0f;
    // Added to the zoom at which the picture fills the view, as the game's picture does.
    static constexpr float kMaxScale = 1.0f;
    static constexpr float kMinNumberSize = 10.0f;
    static constexpr float kMaxNumberSize = 100.0f;

    struct Parts {
        Canvas* canvas = nullptr;
        PictureScrollArea* area = nullptr;
        RectTransform* container = nullptr;
        PictureCreator* creator = nullptr;
        ColorNumbersText* numbers = nullptr;
        PaletteStrip* palette = nullptr;
    };

    // The numbers' threshold, in picture pixels, at a scale of screen pixels per picture pixel.
    // Whole values, since number sizes are whole picture pixels: the numbers then rebuild only
    // when the set of shown numbers changes.
    static float MinSizeToShowFor(float screenPixelsPerPicturePixel);

    void Initialize(const Parts& parts, std::shared_ptr<Texture> highlightTexture);
    // The level must stay alive while it is shown and have its file data loaded.
    void Show(LevelData* level);

    int SelectedColor() const { return selectedColor_; }
    void SelectColor(int colorIndex);
    void ColorSelectedRegions();
    void ColorAllRegions();
    void ClearColoring();
    // Animates the view so the picture pixel is in the middle at the zoom (within the limits).
    void Focus(Vector2 picturePixel, float zoom);

    PictureScrollArea* Area() const { return parts_.area; }
    float Fit() const { return fit_; }
    float ScreenPixelsPerPicturePixel() const;
    bool IsFitted() const { return fitted_; }

protected:
    void OnUpdate() override;

private:
    void FitToViewport();
    void UpdateNumberThreshold();
    void HandleKeys();
    void ColorRegionsWhere(bool (*matches)(int colorIndex, int selected));
    void Refresh();
    int ColorCount() const;

    Parts parts_;
    std::shared_ptr<Texture> highlightTexture_;
    LevelData* level_ = nullptr;
    int selectedColor_ = 0;
    float fit_ = 1.0f;
    bool fitted_ = false;
    Vector2 fittedViewport_;
    float fittedScaleFactor_ = 0.0f;
};

}  // namespace tessera::viewer
