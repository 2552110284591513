#include "builder/ShadePalette.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "builder/QualityGate.h"

namespace tessera {
namespace {

// Shades are kept a little further apart than the gate asks, since the gate measures the colours
// after they are rounded to bytes.
constexpr float kMargin = 0.5f;
constexpr float kApart = QualityGate::kMinColorDifference + kMargin;
// How hard a shade is pushed when the first mix comes too close to a colour already there.
constexpr float kStrengths[] = {1.0f, 1.4f, 1.8f};

constexpr float kWarmHue = 70.0f;
constexpr float kCoolHue = 285.0f;
constexpr float kGreyChroma = 8.0f;

struct Mix {
    float lightness;
    float chroma;
    float hueTurn;
    float targetHue;
    // What a grey, which has no hue to turn, takes on the yellow-blue axis instead.
    float greyTint;
};

Mix MixFor(ShadePalette::Tone tone) {
    switch (tone) {
        case ShadePalette::Tone::Lit:
            return {13.0f, 0.9f, 8.0f, kWarmHue, 2.5f};
        case ShadePalette::Tone::Shadow:
            return {-13.0f, 1.12f, 8.0f, kCoolHue, -2.5f};
        case ShadePalette::Tone::Rim:
            return {-25.0f, 1.2f, 14.0f, kCoolHue, -3.5f};
    }
    return {};
}

constexpr float kDegrees = 180.0f / std::numbers::pi_v<float>;

// Turns `hue` towards `target` the short way round by at most `turn` degrees.
float TurnHue(float hue, float target, float turn) {
    const float difference = std::remainder(target - hue, 360.0f);
    return hue + std::clamp(difference, -turn, turn);
}

}  // namespace

ShadePalette::ShadePalette(std::vector<Rgb>& fills, const std::vector<bool>& inUse)
    : fills_(fills) {
    for (int i = 0; i < static_cast<int>(fills.size()); ++i) {
        if (i < static_cast<int>(inUse.size()) && inUse[i]) {
            standing_.push_back(i);
            labs_.push_back(Lab::FromRgb(fills[i]));
        }
    }
    labs_.push_back(Lab::FromRgb(Rgb{255, 255, 255}));
    labs_.push_back(Lab::FromRgb(Rgb{0, 0, 0}));
    standing_.push_back(-1);
    standing_.push_back(-1);
}

Lab ShadePalette::Shade(const Lab& base, Tone tone, float strength) {
    const Mix mix = MixFor(tone);
    const float chroma = base.Chroma();
    Lab shade{std::clamp(base.l + mix.lightness * strength, 0.0f, 100.0f), base.a, base.b};
    if (chroma < kGreyChroma) {
        shade.b += mix.greyTint * strength;
        return shade;
    }
    const float hue =
        TurnHue(std::atan2(base.b, base.a) * kDegrees, mix.targetHue, mix.hueTurn * strength) /
        kDegrees;
    const float newChroma = chroma * (1.0f + (mix.chroma - 1.0f) * strength);
    shade.a = newChroma * std::cos(hue);
    shade.b = newChroma * std::sin(hue);
    return shade;
}

int ShadePalette::Clash(const Lab& lab) const {
    int nearest = -1;
    float nearestDifference = kApart;
    for (std::size_t i = 0; i < labs_.size(); ++i) {
        const float difference = lab.DeltaE2000(labs_[i]);
        if (difference < nearestDifference) {
            nearest = static_cast<int>(i);
            nearestDifference = difference;
        }
    }
    return nearest;
}

int ShadePalette::Place(int base, Tone tone) {
    const Lab baseLab = Lab::FromRgb(fills_[base]);
    const bool lighter = tone == Tone::Lit;
    for (const float strength : kStrengths) {
        const Rgb rgb = Shade(baseLab, tone, strength).ToRgb();
        const Lab lab = Lab::FromRgb(rgb);
        const int clash = Clash(lab);
        if (clash < 0) {
            fills_.push_back(rgb);
            standing_.push_back(static_cast<int>(fills_.size()) - 1);
            labs_.push_back(lab);
            return standing_.back();
        }
        // A colour of the art that the mix passes for is what an illustrator would reach for,
        // when it lies on the tone's side of the base.
        const int existing = standing_[clash];
        if (existing >= 0 && existing != base && (labs_[clash].l > baseLab.l) == lighter) {
            return existing;
        }
    }
    return base;
}

}  // namespace tessera
