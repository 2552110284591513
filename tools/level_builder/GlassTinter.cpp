#include "level_builder/GlassTinter.h"

#include <cmath>
#include <numbers>

#include "builder/Lab.h"
#include "builder/QualityGate.h"
#include "builder/SplitMix.h"

namespace tessera {
namespace {

// Shades a step of this much apart, comfortably beyond what the palette needs.
constexpr float kShadeStep = QualityGate::kMinColorDifference + 2.0f;
constexpr float kMaxLightnessShift = 30.0f;
// Waves about this many to the picture's side, scatter of this much of a wave's height, and
// the wave height beyond which a pane takes the darker or lighter shade.
constexpr double kWavesPerSide = 1.5;
constexpr double kScatter = 0.5;
constexpr double kShadeThreshold = 0.35;

bool FarFromAll(const Lab& lab, const std::vector<Lab>& others) {
    for (const Lab& other : others) {
        if (lab.DeltaE2000(other) < kShadeStep) {
            return false;
        }
    }
    return true;
}

// The nearest lightness shift in `direction` that makes a shade a step away from `base`.
bool Shift(const Lab& base, float direction, Rgb& out) {
    for (float shift = 1.0f; shift <= kMaxLightnessShift; shift += 1.0f) {
        Lab shade = base;
        shade.l = base.l + direction * shift;
        if (shade.l <= 0.0f || shade.l >= 100.0f) {
            return false;
        }
        const Rgb rgb = shade.ToRgb();
        if (Lab::FromRgb(rgb).DeltaE2000(base) >= kShadeStep) {
            out = rgb;
            return true;
        }
    }
    return false;
}

}  // namespace

GlassTinter::GlassTinter(const std::vector<Rgb>& fills, std::uint64_t seed, int width, int height)
    : seed_(seed) {
    std::vector<Lab> taken{Lab::FromRgb(Rgb{255, 255, 255}), Lab::FromRgb(Rgb{0, 0, 0})};
    for (const Rgb& fill : fills) {
        taken.push_back(Lab::FromRgb(fill));
    }
    for (const Rgb& fill : fills) {
        Shades shades{fill, fill, fill};
        const Lab base = Lab::FromRgb(fill);
        for (const float direction : {-1.0f, 1.0f}) {
            Rgb shade;
            if (Shift(base, direction, shade) && FarFromAll(Lab::FromRgb(shade), taken)) {
                taken.push_back(Lab::FromRgb(shade));
                (direction < 0 ? shades.darker : shades.lighter) = shade;
                (direction < 0 ? shades.hasDarker : shades.hasLighter) = true;
            }
        }
        shades_.push_back(shades);
    }
    SplitMix random(seed);
    const double side = std::max(1, std::max(width, height));
    waveX_ = 2.0 * std::numbers::pi * kWavesPerSide * random.Range(0.7, 1.3) / side;
    waveY_ = 2.0 * std::numbers::pi * kWavesPerSide * random.Range(0.7, 1.3) / side;
    phaseX_ = random.Range(0.0, 2.0 * std::numbers::pi);
    phaseY_ = random.Range(0.0, 2.0 * std::numbers::pi);
}

Rgb GlassTinter::Color(const Pane& pane, std::uint64_t index) const {
    const Shades& shades = shades_[pane.fill];
    SplitMix random(seed_ ^ (index * 0x9E3779B97F4A7C15ull + 1));
    const double wave =
        (std::sin(pane.x * waveX_ + phaseX_) + std::sin(pane.y * waveY_ + phaseY_)) / 2.0 +
        random.Range(-kScatter, kScatter);
    if (wave < -kShadeThreshold && shades.hasDarker) {
        return shades.darker;
    }
    if (wave > kShadeThreshold && shades.hasLighter) {
        return shades.lighter;
    }
    return shades.base;
}

}  // namespace tessera
