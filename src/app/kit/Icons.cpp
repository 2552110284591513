/*
 * Draws icons from signed distances in the unit square and wraps the painted textures as sprites.
 * The public methods build a shape from circles, boxes, strokes and their unions and cuts, then
 * pass it to MonoIcon for plain white, or call Cached themselves when they need a nine-slice
 * border, several colours or a second size in the key. Cached paints on the first request, and
 * later callers share that sprite. Its key holds the name and sizes but not the shape, so a name
 * must stand for a single drawing.
 */
#include "app/kit/Icons.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <numbers>
#include <string>
#include <tuple>

#include "app/kit/IconPainter.h"

namespace tessera {

namespace {
using P = IconPainter;
constexpr Color32 kWhite{255, 255, 255, 255};
constexpr Vector2 kMiddle{0.5f, 0.5f};

// One sprite per shape and size for the whole run.
std::shared_ptr<Sprite> Cached(const std::string& name, int a, int b,
                               const std::function<std::shared_ptr<Sprite>()>& make) {
    static std::map<std::tuple<std::string, int, int>, std::shared_ptr<Sprite>> cache;
    // A new key gets an empty pointer, which make() fills through this reference; map nodes don't
    // move, so it stays valid even if the map grows meanwhile. If make() returns null, the entry
    // stays empty and the next call tries again.
    auto& sprite = cache[{name, a, b}];
    if (!sprite) {
        sprite = make();
    }
    return sprite;
}

std::shared_ptr<Sprite> MonoIcon(const std::string& name, int size, const ShapeDistance& shape) {
    // The captures by reference hold because Cached runs the lambda before it returns. A cache hit
    // skips the painting, though the caller has composed the shape by then.
    return Cached(name, size, 0, [&] {
        IconPainter painter(size, name);
        painter.Fill(shape, kWhite);
        return Sprite::Create(painter.Finish());
    });
}

ShapeDistance Shackle() {
    const float thickness = 0.085f;
    const Vector2 center{0.5f, 0.6f};
    auto arc = P::Intersect(P::Ring(center, 0.17f, thickness), P::HalfPlaneY(center.y, true));
    // The legs stand at 0.5 ± 0.17, the ring's radius, so they carry on from the ends of the half
    // arc. Their feet at 0.5 lie below the top of Lock's body, 0.36 + 0.23 = 0.59, which hides the
    // caps.
    auto left = P::Stroke({0.33f, 0.5f}, {0.33f, 0.6f}, thickness);
    auto right = P::Stroke({0.67f, 0.5f}, {0.67f, 0.6f}, thickness);
    return P::Union(std::move(arc), P::Union(std::move(left), std::move(right)));
}

// A triangle given counter-clockwise, as the largest distance to its three edge lines: exact
// along the edges, where the painter's coverage needs it.
ShapeDistance Triangle(Vector2 a, Vector2 b, Vector2 c) {
    // Turning the edge's direction clockwise gives the outward normal, but only for
    // counter-clockwise corners; the other order flips every sign. From (0.4, 0.7) to (0.4, 0.3)
    // the normal is (-1, 0), so the inner point (0.5, 0.5) gets -0.1. The two points must differ,
    // or the length divides by zero.
    auto edge = [](Vector2 from, Vector2 to) {
        const Vector2 along = to - from;
        const float length = std::hypot(along.x, along.y);
        const Vector2 outward{along.y / length, -along.x / length};
        return [from, outward](Vector2 p) {
            return (p.x - from.x) * outward.x + (p.y - from.y) * outward.y;
        };
    };
    return [ab = edge(a, b), bc = edge(b, c), ca = edge(c, a)](Vector2 p) {
        // The largest is negative only where all three are, which is inside the triangle.
        return std::max({ab(p), bc(p), ca(p)});
    };
}
}  // namespace

std::shared_ptr<Sprite> Icons::RoundedRect(int radius) {
    // Clamped before the key is made, so zero and negative radii share the entry of radius 1.
    radius = std::max(radius, 1);
    return Cached("rounded_rect", radius, 0, [radius] {
        // Two corners and four straight pixels: radius 12 gives 28 pixels. The border of 13 then
        // takes each corner plus one straight pixel, leaving two in the middle to stretch, so no
        // curve is stretched with them.
        const int size = radius * 2 + 4;
        IconPainter painter(size, "rounded_rect");
        painter.Fill(P::Box(kMiddle, {0.5f, 0.5f}, static_cast<float>(radius) / size), kWhite);
        const float border = static_cast<float>(radius + 1);
        return Sprite::Create(painter.Finish(), SpriteBorder{border, border, border, border});
    });
}

std::shared_ptr<Sprite> Icons::Shadow(int radius, int blur) {
    radius = std::max(radius, 1);
    blur = std::max(blur, 1);
    return Cached("shadow", radius, blur, [radius, blur] {
        const int reach = radius + blur;
        const int size = reach * 2 + 4;
        const float scale = static_cast<float>(size);
        // Pulls the box in by `blur` pixels to leave room for the falloff. Radius 12 and blur 8
        // give a 44-pixel texture and a 28-pixel box with 8 pixels free on each side.
        const float half = 0.5f - blur / scale;
        auto box = P::Box(kMiddle, {half, half}, radius / scale);
        // A soft falloff from a little inside the edge to `blur` pixels outside it.
        auto falloff = [box, blur, scale](Vector2 p) {
            const float outside = box(p) * scale;
            // With blur 8, t runs from 0 at 2.8 pixels inside the edge to 1 at 8 pixels outside, a
            // span of 10.8. On the edge itself t is about 0.26 and the coverage about 0.55.
            const float t = std::clamp((outside + blur * 0.35f) / (blur * 1.35f), 0.0f, 1.0f);
            // Squaring flattens the curve towards t = 1, so the shadow fades out without a visible
            // rim.
            return (1 - t) * (1 - t);
        };
        IconPainter painter(size, "shadow");
        // Coverage comes from the falloff: a distance that puts each pixel at that coverage.
        painter.Fill([&](Vector2 p) { return (0.5f - falloff(p)) / scale; }, kWhite);
        const float border = static_cast<float>(reach + 1);
        return Sprite::Create(painter.Finish(), SpriteBorder{border, border, border, border});
    });
}

std::shared_ptr<Sprite> Icons::Disc(int diameter) {
    // Half a pixel short of the texture's side, so the anti-aliased edge has room to fade:
    // diameter 64 gives a radius of 31.5 pixels.
    return MonoIcon("disc", diameter, P::Circle(kMiddle, 0.5f - 0.5f / std::max(diameter, 1)));
}

std::shared_ptr<Sprite> Icons::Ring(int diameter, int thickness) {
    const float size = static_cast<float>(std::max(diameter, 1));
    const float width = thickness / size;
    return Cached("ring", diameter, thickness, [&] {
        IconPainter painter(diameter, "ring");
        // The radius is that of the band's middle line, hence half the width off as well as half a
        // pixel. For diameter 64 and thickness 8 it is 27.5 pixels, which puts the outer edge at
        // 31.5.
        painter.Fill(P::Ring(kMiddle, 0.5f - width / 2 - 0.5f / size, width), kWhite);
        return Sprite::Create(painter.Finish());
    });
}

std::shared_ptr<Sprite> Icons::Check(int size) {
    const float thickness = 0.11f;
    return MonoIcon("check", size,
                    P::Union(P::Stroke({0.24f, 0.52f}, {0.42f, 0.33f}, thickness),
                             P::Stroke({0.42f, 0.33f}, {0.77f, 0.69f}, thickness)));
}

std::shared_ptr<Sprite> Icons::Lock(int size) {
    auto body = P::Box({0.5f, 0.36f}, {0.29f, 0.23f}, 0.08f);
    auto keyhole =
        P::Union(P::Circle({0.5f, 0.4f}, 0.055f), P::Box({0.5f, 0.31f}, {0.025f, 0.06f}, 0.02f));
    return MonoIcon("lock", size,
                    P::Union(P::Subtract(std::move(body), std::move(keyhole)), Shackle()));
}

std::shared_ptr<Sprite> Icons::Coin(int size) {
    return Cached("coin", size, 0, [size] {
        IconPainter painter(size, "coin");
        const Color32 gold = Color32::From(Color::FromBytes(246, 185, 59));
        const Color32 deep = Color32::From(Color::FromBytes(222, 146, 28));
        // Later fills cover earlier ones, so the gold disc has to come before the darker rim and
        // bar.
        painter.Fill(P::Circle(kMiddle, 0.47f), gold);
        painter.Fill(P::Ring(kMiddle, 0.33f, 0.05f), deep);
        painter.Fill(P::Box(kMiddle, {0.05f, 0.15f}, 0.05f), deep);
        return Sprite::Create(painter.Finish());
    });
}

std::shared_ptr<Sprite> Icons::Lightbulb(int size) {
    auto bulb =
        P::Union(P::Circle({0.5f, 0.6f}, 0.27f), P::Box({0.5f, 0.34f}, {0.13f, 0.08f}, 0.03f));
    auto base = P::Union(P::Box({0.5f, 0.2f}, {0.11f, 0.035f}, 0.035f),
                         P::Box({0.5f, 0.115f}, {0.07f, 0.03f}, 0.03f));
    return MonoIcon("lightbulb", size, P::Union(std::move(bulb), std::move(base)));
}

std::shared_ptr<Sprite> Icons::Magnifier(int size) {
    auto lens = P::Ring({0.42f, 0.58f}, 0.2f, 0.08f);
    // The handle starts about 0.226 from the lens centre, within the ring's band of 0.16 to 0.24,
    // so the two join without the cap showing inside the lens.
    auto handle = P::Stroke({0.58f, 0.42f}, {0.8f, 0.2f}, 0.11f);
    return MonoIcon("magnifier", size, P::Union(std::move(lens), std::move(handle)));
}

std::shared_ptr<Sprite> Icons::BackArrow(int size) {
    const float thickness = 0.1f;
    const Vector2 tip{0.25f, 0.5f};
    auto shaft = P::Stroke(tip, {0.76f, 0.5f}, thickness);
    auto head = P::Union(P::Stroke(tip, {0.47f, 0.72f}, thickness),
                         P::Stroke(tip, {0.47f, 0.28f}, thickness));
    return MonoIcon("back_arrow", size, P::Union(std::move(shaft), std::move(head)));
}

std::shared_ptr<Sprite> Icons::Close(int size) {
    const float thickness = 0.1f;
    return MonoIcon("close", size,
                    P::Union(P::Stroke({0.28f, 0.28f}, {0.72f, 0.72f}, thickness),
                             P::Stroke({0.28f, 0.72f}, {0.72f, 0.28f}, thickness)));
}

std::shared_ptr<Sprite> Icons::Palette(int size) {
    // The larger cut lies about 0.34 from the centre and reaches 0.46, past the rim at 0.42, so it
    // opens a notch rather than a closed hole.
    ShapeDistance shape = P::Subtract(P::Circle(kMiddle, 0.42f), P::Circle({0.7f, 0.22f}, 0.12f));
    for (const Vector2 dot : {Vector2{0.28f, 0.52f}, Vector2{0.38f, 0.72f}, Vector2{0.6f, 0.76f},
                              Vector2{0.75f, 0.58f}}) {
        shape = P::Subtract(std::move(shape), P::Circle(dot, 0.065f));
    }
    return MonoIcon("palette", size, shape);
}

std::shared_ptr<Sprite> Icons::Grid(int size) {
    ShapeDistance shape = P::Box({0.29f, 0.29f}, {0.155f, 0.155f}, 0.06f);
    for (const Vector2 center :
         {Vector2{0.71f, 0.29f}, Vector2{0.29f, 0.71f}, Vector2{0.71f, 0.71f}}) {
        shape = P::Union(std::move(shape), P::Box(center, {0.155f, 0.155f}, 0.06f));
    }
    return MonoIcon("grid", size, shape);
}

std::shared_ptr<Sprite> Icons::Gear(int size) {
    constexpr int kTeeth = 8;
    ShapeDistance shape = P::Circle(kMiddle, 0.29f);
    for (int i = 0; i < kTeeth; ++i) {
        const float angle = 2 * std::numbers::pi_v<float> * static_cast<float>(i) / kTeeth;
        const Vector2 direction{std::cos(angle), std::sin(angle)};
        // Each tooth starts at 0.27, inside the disc of 0.29, so no gap shows at its root; with
        // its cap it ends at 0.36 + 0.065 = 0.425, still on the canvas.
        shape = P::Union(std::move(shape), P::Stroke(kMiddle + direction * 0.27f,
                                                     kMiddle + direction * 0.36f, 0.13f));
    }
    return MonoIcon("gear", size, P::Subtract(std::move(shape), P::Circle(kMiddle, 0.12f)));
}

std::shared_ptr<Sprite> Icons::Camera(int size) {
    const Vector2 lens{0.5f, 0.44f};
    auto body =
        P::Union(P::Box(lens, {0.38f, 0.25f}, 0.08f), P::Box({0.5f, 0.7f}, {0.13f, 0.06f}, 0.03f));
    // The opening is cut before the inner disc is added; cutting afterwards would remove that disc
    // too.
    auto opening = P::Subtract(std::move(body), P::Circle(lens, 0.17f));
    return MonoIcon("camera", size, P::Union(std::move(opening), P::Circle(lens, 0.1f)));
}

std::shared_ptr<Sprite> Icons::Bird(int size) {
    auto body = P::Union(P::Circle({0.46f, 0.42f}, 0.2f), P::Circle({0.66f, 0.6f}, 0.12f));
    auto beak = P::Stroke({0.74f, 0.62f}, {0.86f, 0.6f}, 0.05f);
    auto tail = P::Stroke({0.3f, 0.42f}, {0.12f, 0.56f}, 0.07f);
    auto wing = P::Stroke({0.38f, 0.5f}, {0.22f, 0.72f}, 0.08f);
    ShapeDistance shape = P::Union(std::move(body), std::move(beak));
    // Beak, tail and wing join before the eye is cut: the beak's inner cap slightly overlaps the
    // eye and would fill part of it if added later.
    shape = P::Union(std::move(shape), P::Union(std::move(tail), std::move(wing)));
    // The eye, cut out of the head.
    return MonoIcon("bird", size, P::Subtract(std::move(shape), P::Circle({0.69f, 0.63f}, 0.03f)));
}

std::shared_ptr<Sprite> Icons::Share(int size) {
    const Vector2 top{0.7f, 0.76f};
    const Vector2 middle{0.3f, 0.5f};
    const Vector2 bottom{0.7f, 0.24f};
    const float thickness = 0.06f;
    auto links = P::Union(P::Stroke(middle, top, thickness), P::Stroke(middle, bottom, thickness));
    auto dots = P::Union(P::Circle(top, 0.11f),
                         P::Union(P::Circle(middle, 0.11f), P::Circle(bottom, 0.11f)));
    return MonoIcon("share", size, P::Union(std::move(links), std::move(dots)));
}

std::shared_ptr<Sprite> Icons::Download(int size) {
    const float thickness = 0.09f;
    const Vector2 tip{0.5f, 0.36f};
    auto arrow = P::Union(P::Stroke({0.5f, 0.8f}, tip, thickness),
                          P::Union(P::Stroke(tip, {0.32f, 0.54f}, thickness),
                                   P::Stroke(tip, {0.68f, 0.54f}, thickness)));
    auto tray = P::Union(P::Stroke({0.22f, 0.18f}, {0.78f, 0.18f}, thickness),
                         P::Union(P::Stroke({0.22f, 0.18f}, {0.22f, 0.32f}, thickness),
                                  P::Stroke({0.78f, 0.18f}, {0.78f, 0.32f}, thickness)));
    return MonoIcon("download", size, P::Union(std::move(arrow), std::move(tray)));
}

std::shared_ptr<Sprite> Icons::PlayVideo(int size) {
    // Corners run counter-clockwise, as Triangle requires: lower left, right, upper left.
    auto play = Triangle({0.4f, 0.3f}, {0.72f, 0.5f}, {0.4f, 0.7f});
    return MonoIcon("play_video", size, P::Subtract(P::Circle(kMiddle, 0.45f), std::move(play)));
}

std::shared_ptr<Sprite> Icons::Brush(int size) {
    auto handle = P::Stroke({0.8f, 0.8f}, {0.52f, 0.52f}, 0.09f);
    auto ferrule = P::Stroke({0.5f, 0.5f}, {0.42f, 0.42f}, 0.15f);
    // The triangle's wide side passes through the circle near its centre, so the two merge into a
    // drop pointing to the lower left.
    auto tip = P::Union(P::Circle({0.33f, 0.33f}, 0.12f),
                        Triangle({0.14f, 0.14f}, {0.4f, 0.22f}, {0.22f, 0.4f}));
    return MonoIcon("brush", size,
                    P::Union(std::move(handle), P::Union(std::move(ferrule), std::move(tip))));
}

}  // namespace tessera
