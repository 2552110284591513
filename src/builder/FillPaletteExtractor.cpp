/*
 * Derives a palette from the flat areas of the art. Colours are counted where they are solid,
 * merged into groups around the commonest ones, and merged again at a wider distance while too
 * many fills remain. Groups that are large enough then enter the palette as line, blank or fill,
 * and coverage is measured last, against the finished palette.
 */
#include "builder/FillPaletteExtractor.h"

#include <algorithm>
#include <cstdint>
#include <unordered_map>
#include <vector>

namespace tessera {
namespace {

constexpr float kCloseMatch = 6.0f;
// Beyond this many solid colours the art is photographic and merging them greedily would be slow
// and pointless.
constexpr std::size_t kMaxSolidColors = 6000;
constexpr Rgb kBlack{0, 0, 0};
constexpr Rgb kWhite{255, 255, 255};

struct ColorCount {
    Rgb rgb;
    Lab lab;
    long count = 0;
};

std::vector<ColorCount> CountSolidColors(const RgbImage& art, int minPixels) {
    std::unordered_map<std::uint32_t, long> counts;
    for (int y = 1; y + 1 < art.Height(); ++y) {
        for (int x = 1; x + 1 < art.Width(); ++x) {
            const Rgb c = art.At(x, y);
            // Blended pixels along an edge rarely match all four neighbours, so they mostly drop
            // out. Patches lose their rim too: a 10 by 10 square counts as 64 pixels.
            if (art.At(x - 1, y) == c && art.At(x + 1, y) == c && art.At(x, y - 1) == c &&
                art.At(x, y + 1) == c) {
                ++counts[c.Packed()];
            }
        }
    }
    std::vector<ColorCount> colors;
    for (const auto& [packed, count] : counts) {
        if (count >= minPixels) {
            const Rgb rgb{static_cast<std::uint8_t>(packed >> 16),
                          static_cast<std::uint8_t>(packed >> 8),
                          static_cast<std::uint8_t>(packed)};
            colors.push_back(ColorCount{rgb, Lab::FromRgb(rgb), count});
        }
    }
    std::sort(colors.begin(), colors.end(), [](const ColorCount& a, const ColorCount& b) {
        // Merging depends on this order. The tie-break on the packed value keeps the result
        // independent of the hash map's iteration order.
        return a.count != b.count ? a.count > b.count : a.rgb.Packed() < b.rgb.Packed();
    });
    return colors;
}

// Greedy: the most common colour of a group stands for it, so the palette keeps the art's exact
// fill colours rather than averages.
std::vector<ColorCount> MergeNearColors(const std::vector<ColorCount>& colors, float distance) {
    std::vector<ColorCount> groups;
    const float limit = distance * distance;
    for (const ColorCount& color : colors) {
        // Takes the first group in reach, not the nearest. A group's colour stays fixed as it
        // grows, so a chain of similar shades cannot drag it along.
        auto near = std::find_if(groups.begin(), groups.end(), [&](const ColorCount& group) {
            return group.lab.DistanceSquared(color.lab) <= limit;
        });
        if (near != groups.end()) {
            near->count += color.count;
        } else {
            groups.push_back(color);
        }
    }
    return groups;
}

// Applies the same tests as the final loop in Extract, so the number checked against `maxColors`
// is the number of fills added.
int CountFills(const std::vector<ColorCount>& groups, const ColorRules& rules, long minPixels) {
    return static_cast<int>(std::count_if(groups.begin(), groups.end(), [&](const ColorCount& g) {
        return g.count >= minPixels && !rules.IsLine(g.lab) && !rules.IsBlank(g.lab);
    }));
}

double MeasureCoverage(const RgbImage& art, const ArtPalette& palette) {
    std::unordered_map<std::uint32_t, bool> matches;
    long covered = 0;
    for (const Rgb& c : art.Cells()) {
        // Caches the verdict per distinct colour, so the palette search runs once for each,
        // however many pixels share it.
        auto [it, inserted] = matches.try_emplace(c.Packed(), false);
        if (inserted) {
            it->second = palette.Nearest(Lab::FromRgb(c)).distance <= kCloseMatch;
        }
        covered += it->second ? 1 : 0;
    }
    return art.Size() == 0 ? 0.0 : static_cast<double>(covered) / static_cast<double>(art.Size());
}

}  // namespace

FillPaletteExtractor::Result FillPaletteExtractor::Extract(const RgbImage& art,
                                                           const Options& options) {
    // The threshold is lower than `minPatchPixels` so that rarer shades can still add to a group:
    // a minimum of 80 admits colours from 10 pixels up.
    const std::vector<ColorCount> colors =
        CountSolidColors(art, std::max(4, options.minPatchPixels / 8));
    Result result;
    result.palette.AddReference(kBlack, kLineClass);
    result.palette.AddReference(kWhite, kBlankClass);
    // Returns with only the black and white references and without measuring coverage.
    if (colors.size() > kMaxSolidColors) {
        return result;
    }
    float distance = options.mergeDistance;
    std::vector<ColorCount> groups = MergeNearColors(colors, distance);
    // Each round regroups the original colours, not the previous groups, at a distance 1.3 times
    // wider, such as 10, 13, 16.9. A positive starting distance and a `maxColors` of at least 1
    // guarantee an end, since at worst a single group remains.
    while (CountFills(groups, options.rules, options.minPatchPixels) > options.maxColors) {
        distance *= 1.3f;
        groups = MergeNearColors(colors, distance);
    }

    for (const ColorCount& group : groups) {
        if (group.count < options.minPatchPixels) {
            continue;
        }
        if (options.rules.IsLine(group.lab)) {
            result.palette.AddReference(group.rgb, kLineClass);
        } else if (options.rules.IsBlank(group.lab)) {
            result.palette.AddReference(group.rgb, kBlankClass);
        } else {
            result.palette.AddFill(group.rgb);
        }
    }
    result.coverage = MeasureCoverage(art, result.palette);
    return result;
}

}  // namespace tessera
