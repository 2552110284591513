/*
 * Converts between 8-bit sRGB and CIE Lab and measures straight-line distances in Lab. FromRgb
 * goes from encoded bytes through linear light and white-relative XYZ to Lab, and ToRgb takes the
 * same steps backwards, so the matrices, white point and curves must stay matched pairs. ToRgb
 * clips what sRGB can't hold, so a round trip from Lab may end at a different colour.
 */
#include "Lab.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace tessera {
namespace {

// The X and Z rows in FromRgb sum to these values, so white gives x = y = z = 1 and a = b = 0. The
// Y row already sums to 1 and needs no divisor.
constexpr float kWhiteX = 0.95047f;
constexpr float kWhiteZ = 1.08883f;
// kKappa * kEpsilon is 8, so both branches of LabCurve meet at (8 + 16) / 116, about 0.207,
// without a jump.
constexpr float kEpsilon = 216.0f / 24389.0f;
constexpr float kKappa = 24389.0f / 27.0f;

// A channel has only 256 values, so pow runs for them once, on first use.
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

// Linear light outside 0 to 1 is clipped, so 1.2 becomes 255 instead of overflowing the byte.
std::uint8_t ToEncoded(float linear) {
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

// Skips the root, which is enough for ranking distances; limits compared with it must be squared
// too.
float Lab::DistanceSquared(const Lab& other) const {
    const float dl = l - other.l;
    const float da = a - other.a;
    const float db = b - other.b;
    return dl * dl + da * da + db * db;
}

float Lab::Distance(const Lab& other) const {
    return std::sqrt(DistanceSquared(other));
}

}  // namespace tessera
