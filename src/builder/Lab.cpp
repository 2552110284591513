/*
 * Converts between 8-bit sRGB and CIELAB and measures how far apart two Lab colours are. FromRgb
 * undoes the sRGB encoding through a table, goes to XYZ relative to the white point and applies
 * the Lab curve; ToRgb takes the same steps backwards and clips what the screen cannot show.
 * DistanceSquared is the cheap measure, while DeltaE2000 is far heavier because it corrects
 * lightness, chroma and hue separately.
 */
#include "builder/Lab.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace tessera {
namespace {

constexpr float kWhiteX = 0.95047f;
constexpr float kWhiteZ = 1.08883f;
// The straight and cube-root pieces of the curve meet here: kKappa * kEpsilon is 8, and (8 + 16) /
// 116 equals the cube root of kEpsilon, 6/29.
constexpr float kEpsilon = 216.0f / 24389.0f;
constexpr float kKappa = 24389.0f / 27.0f;

// Built once, on the first call, so that converting a pixel costs three lookups instead of three
// calls to pow.
const std::array<float, 256>& LinearTable() {
    static const std::array<float, 256> table = [] {
        std::array<float, 256> values{};
        for (int i = 0; i < 256; ++i) {
            const float c = static_cast<float>(i) / 255.0f;
            values[i] = c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f);
        }
        return values;
    }();
    return table;
}

float LabCurve(float t) {
    return t > kEpsilon ? std::cbrt(t) : (kKappa * t + 16.0f) / 116.0f;
}

float InverseLabCurve(float f) {
    const float cube = f * f * f;
    return cube > kEpsilon ? cube : (116.0f * f - 16.0f) / kKappa;
}

constexpr double kDegrees = 180.0 / std::numbers::pi;

double HueDegrees(double b, double a) {
    if (a == 0 && b == 0) {
        return 0;
    }
    const double h = std::atan2(b, a) * kDegrees;
    return h < 0 ? h + 360.0 : h;
}

double CosDegrees(double degrees) {
    // kDegrees is degrees per radian, so dividing by it yields radians.
    return std::cos(degrees / kDegrees);
}

// The weight that pulls a* apart for low chroma and the rotation term both use C^7 / (C^7 + 25^7).
double ChromaWeight(double chroma) {
    const double c7 = std::pow(chroma, 7.0);
    return std::sqrt(c7 / (c7 + 6103515625.0));
}

std::uint8_t ToEncoded(float linear) {
    // Lab can describe colours outside sRGB, whose linear channels fall below 0 or above 1. Each
    // channel is clipped on its own, so such a colour does not survive a round trip unchanged.
    const float c = std::clamp(linear, 0.0f, 1.0f);
    const float encoded = c <= 0.0031308f ? 12.92f * c : 1.055f * std::pow(c, 1.0f / 2.4f) - 0.055f;
    return static_cast<std::uint8_t>(std::lround(std::clamp(encoded, 0.0f, 1.0f) * 255.0f));
}

}  // namespace

Lab Lab::FromRgb(Rgb rgb) {
    const auto& linear = LinearTable();
    const float r = linear[rgb.r];
    const float g = linear[rgb.g];
    const float b = linear[rgb.b];
    const float x = (0.4124564f * r + 0.3575761f * g + 0.1804375f * b) / kWhiteX;
    const float y = 0.2126729f * r + 0.7151522f * g + 0.0721750f * b;
    const float z = (0.0193339f * r + 0.1191920f * g + 0.9503041f * b) / kWhiteZ;
    const float fx = LabCurve(x);
    const float fy = LabCurve(y);
    const float fz = LabCurve(z);
    return Lab{116.0f * fy - 16.0f, 500.0f * (fx - fy), 200.0f * (fy - fz)};
}

Rgb Lab::ToRgb() const {
    const float fy = (l + 16.0f) / 116.0f;
    const float fx = fy + a / 500.0f;
    const float fz = fy - b / 200.0f;
    const float x = InverseLabCurve(fx) * kWhiteX;
    const float y = InverseLabCurve(fy);
    const float z = InverseLabCurve(fz) * kWhiteZ;
    const float r = 3.2404542f * x - 1.5371385f * y - 0.4985314f * z;
    const float g = -0.9692660f * x + 1.8760108f * y + 0.0415560f * z;
    const float bl = 0.0556434f * x - 0.2040259f * y + 1.0572252f * z;
    return Rgb{ToEncoded(r), ToEncoded(g), ToEncoded(bl)};
}

float Lab::Chroma() const {
    return std::sqrt(a * a + b * b);
}

float Lab::DistanceSquared(const Lab& other) const {
    const float dl = l - other.l;
    const float da = a - other.a;
    const float db = b - other.b;
    return dl * dl + da * da + db * db;
}

float Lab::Distance(const Lab& other) const {
    return std::sqrt(DistanceSquared(other));
}

float Lab::DeltaE2000(const Lab& other) const {
    const double meanChroma = (Chroma() + other.Chroma()) / 2.0;
    // Close to 0.5 for greys, stretching a* by up to half, and close to 0 for vivid colours.
    const double g = 0.5 * (1.0 - ChromaWeight(meanChroma));
    const double a1 = a * (1.0 + g);
    const double a2 = other.a * (1.0 + g);
    const double c1 = std::hypot(a1, static_cast<double>(b));
    const double c2 = std::hypot(a2, static_cast<double>(other.b));
    const double h1 = HueDegrees(b, a1);
    const double h2 = HueDegrees(other.b, a2);
    // A colour without chroma has no hue. HueDegrees gives 0 for it, so the undivided sum h1 + h2
    // below is simply the other colour's hue.
    const bool achromatic = c1 * c2 == 0;

    double dh = achromatic ? 0.0 : h2 - h1;
    // Hue differences take the short way round: from 350 to 10, -340 becomes 20, and the mean hue
    // comes out as 0 rather than 180.
    if (dh > 180.0) {
        dh -= 360.0;
    } else if (dh < -180.0) {
        dh += 360.0;
    }
    double meanHue = h1 + h2;
    if (!achromatic) {
        if (std::abs(h1 - h2) <= 180.0) {
            meanHue /= 2.0;
        } else {
            meanHue = meanHue < 360.0 ? (meanHue + 360.0) / 2.0 : (meanHue - 360.0) / 2.0;
        }
    }
    const double dl = other.l - l;
    const double dc = c2 - c1;
    // Scaling by both chromas turns the angle into a length, so the same hue step counts for less
    // between dull colours.
    const double dhTerm = 2.0 * std::sqrt(c1 * c2) * std::sin(dh / 2.0 / kDegrees);

    const double meanL = (l + other.l) / 2.0 - 50.0;
    const double meanC = (c1 + c2) / 2.0;
    const double t = 1.0 - 0.17 * CosDegrees(meanHue - 30.0) + 0.24 * CosDegrees(2.0 * meanHue) +
                     0.32 * CosDegrees(3.0 * meanHue + 6.0) -
                     0.20 * CosDegrees(4.0 * meanHue - 63.0);
    const double theta = 30.0 * std::exp(-std::pow((meanHue - 275.0) / 25.0, 2.0));
    // Links the chroma and hue terms around hue 275, the blues, and fades out away from it. Its
    // size stays below 2, which keeps the sum under the final root from going negative.
    const double rotation = -std::sin(2.0 * theta / kDegrees) * 2.0 * ChromaWeight(meanC);
    // Lightness steps count fully at a mean of 50 and less towards black or white, where sl rises
    // to about 1.75.
    const double sl = 1.0 + 0.015 * meanL * meanL / std::sqrt(20.0 + meanL * meanL);
    const double sc = 1.0 + 0.045 * meanC;
    const double sh = 1.0 + 0.015 * meanC * t;
    const double lTerm = dl / sl;
    const double cTerm = dc / sc;
    const double hTerm = dhTerm / sh;
    return static_cast<float>(
        std::sqrt(lTerm * lTerm + cTerm * cTerm + hTerm * hTerm + rotation * cTerm * hTerm));
}

}  // namespace tessera
