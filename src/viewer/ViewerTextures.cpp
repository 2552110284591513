#include "viewer/ViewerTextures.h"

#include <algorithm>
#include <cmath>

namespace tessera::viewer {

namespace {
// How much of a pixel a shape covers, from the distance of the pixel's centre outside its edge.
std::uint8_t Coverage(float distanceOutside) {
    return static_cast<std::uint8_t>(std::clamp(0.5f - distanceOutside, 0.0f, 1.0f) * 255.0f);
}
}  // namespace

std::shared_ptr<Sprite> ViewerTextures::Disc(int diameter) {
    auto texture = std::make_shared<Texture2D>(diameter, diameter, TextureFormat::RGBA32, "disc");
    const float radius = diameter / 2.0f;
    for (int y = 0; y < diameter; ++y) {
        for (int x = 0; x < diameter; ++x) {
            const float outside = std::hypot(x + 0.5f - radius, y + 0.5f - radius) - (radius - 1);
            texture->SetPixel(x, y, {255, 255, 255, Coverage(outside)});
        }
    }
    texture->Apply();
    return Sprite::Create(texture);
}

std::shared_ptr<Texture2D> ViewerTextures::HighlightStripes(int period) {
    auto texture =
        std::make_shared<Texture2D>(period, period, TextureFormat::RGBA32, "highlight_stripes");
    for (int y = 0; y < period; ++y) {
        for (int x = 0; x < period; ++x) {
            // A smooth band across the diagonal, so the stripes stay soft when magnified.
            const float phase = static_cast<float>((x + y) % period) / period;
            const float band = 0.5f + 0.5f * std::cos(phase * 6.2831853f);
            const auto shade = static_cast<std::uint8_t>(232 - 52 * band);
            texture->SetPixel(x, y, {shade, shade, static_cast<std::uint8_t>(shade + 12), 255});
        }
    }
    texture->SetWrapMode(TextureWrapMode::Repeat);
    texture->Apply();
    return texture;
}

}  // namespace tessera::viewer
