#pragma once

#include <nlohmann/json.hpp>

namespace tessera {

class PictureArea;

// The tuned values of the colouring screen's picture, from settings/PictureAreaSettings: the
// margin around the fitted picture, how far it zooms in, its outline, and how the region numbers
// are sized and when they appear as the zoom grows. Colours and the font come from the theme.
struct PictureAreaSettings {
    float edgePadding = 32;
    float maxScale = 1;
    float borderSize = 1;
    float maxNumberSize = 100;
    float minNumberSize = 10;
    float digitSpacing = 8;
    float numberPadding = 24;
    float numberStartAppearing = 1;
    float numberEndAppearing = 0;

    void Read(const nlohmann::json& json);
    void ApplyTo(PictureArea& area) const;
};

}  // namespace tessera
