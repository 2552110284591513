/*
 * Computes the demo's textures pixel by pixel on the CPU. The two white shapes measure how far a
 * pixel's centre lies from the rim and store that as alpha through Coverage, while the stripes use
 * a sine wave for colour. Each method calls Apply after its last pixel is written.
 */
#include "demo/DemoTextures.h"

#include <algorithm>
#include <cmath>

namespace tessera::demo {

namespace {
// Coverage of a pixel by a disc, from the distance of the pixel's centre to the rim.
std::uint8_t Coverage(float distanceOutside) {
    // The edge fades over one pixel: half a pixel inside gives 255, a centre on the rim 127, half
    // a pixel outside 0.
    return static_cast<std::uint8_t>(std::clamp(0.5f - distanceOutside, 0.0f, 1.0f) * 255.0f);
}
}  // namespace

std::shared_ptr<Sprite> DemoTextures::RoundedRect(int radius) {
    const int size = radius * 2 + 4;
    auto texture = std::make_shared<Texture2D>(size, size, TextureFormat::RGBA32, "rounded");
    const float r = static_cast<float>(radius);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const float px = x + 0.5f;
            const float py = y + 0.5f;
            // Clamping finds the nearest point of the inner square, so one distance formula serves
            // corners and straight edges alike. With radius 8 the size is 20 and the inner square
            // runs from 8 to 12.
            const float cx = std::clamp(px, r, size - r);
            const float cy = std::clamp(py, r, size - r);
            const float outside = std::hypot(px - cx, py - cy) - r;
            texture->SetPixel(x, y, {255, 255, 255, Coverage(outside)});
        }
    }
    texture->Apply();
    // One pixel more than the radius keeps the whole curve out of the stretched part: radius 8
    // gives borders of 9, leaving 2 of 20 pixels in the middle.
    const float border = static_cast<float>(radius + 1);
    return Sprite::Create(texture, SpriteBorder{border, border, border, border});
}

std::shared_ptr<Sprite> DemoTextures::Circle(int diameter) {
    auto texture = std::make_shared<Texture2D>(diameter, diameter, TextureFormat::RGBA32, "circle");
    const float r = diameter / 2.0f;
    for (int y = 0; y < diameter; ++y) {
        for (int x = 0; x < diameter; ++x) {
            // The rim sits one pixel inside the texture, so the soft edge is not cut off.
            const float outside = std::hypot(x + 0.5f - r, y + 0.5f - r) - (r - 1);
            texture->SetPixel(x, y, {255, 255, 255, Coverage(outside)});
        }
    }
    texture->Apply();
    return Sprite::Create(texture);
}

std::shared_ptr<Texture2D> DemoTextures::Stripes(int size) {
    auto texture = std::make_shared<Texture2D>(size, size, TextureFormat::RGBA32, "stripes");
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            // Two full periods fit in the size, so the phase at the far edge continues at 0 in the
            // next tile.
            const float wave = 0.5f + 0.5f * std::sin((x + y) * 6.2831853f / size * 2);
            // The wave stays in 0..1, so shade runs from 226 to 250 and cannot overflow a byte.
            const auto shade = static_cast<std::uint8_t>(226 + 24 * wave);
            texture->SetPixel(x, y, {shade, static_cast<std::uint8_t>(shade - 8), 255, 255});
        }
    }
    texture->SetWrapMode(TextureWrapMode::Repeat);
    texture->Apply();
    return texture;
}

}  // namespace tessera::demo
