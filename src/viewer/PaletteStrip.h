#pragma once

#include <memory>
#include <vector>

#include "engine/render/Sprite.h"
#include "engine/runtime/Callback.h"
#include "engine/runtime/Color.h"
#include "engine/runtime/Component.h"

namespace tessera {
class Image;
class RectTransform;
}  // namespace tessera

namespace tessera::viewer {

// The row of the picture's colours along the bottom of the viewer, each a disc with its palette
// number; a ring marks the selected one. The row scrolls sideways when it is wider than the
// screen. Put it on an element whose rectangle is the strip.
class PaletteStrip final : public Component {
public:
    static constexpr float kSwatchSize = 150.0f;
    static constexpr float kSpacing = 24.0f;

    // A swatch was clicked: its palette index.
    Callback<int> OnColorSelected;

    void Build(const std::vector<Color>& colors, const std::shared_ptr<Sprite>& disc);
    int Selected() const { return selected_; }
    void SetSelected(int colorIndex);
    int ColorCount() const { return static_cast<int>(rings_.size()); }
    // The swatch of a palette index, for tests and tools that click it.
    RectTransform* Swatch(int colorIndex) const;

private:
    RectTransform* BuildRow();
    void AddSwatch(RectTransform* row, int colorIndex, Color color,
                   const std::shared_ptr<Sprite>& disc);

    std::vector<Image*> rings_;
    std::vector<RectTransform*> swatches_;
    int selected_ = -1;
};

}  // namespace tessera::viewer
