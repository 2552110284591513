/*
 * Prints the finished library as text: a table by category, the spread of region counts and
 * difficulties, the worst picture for each quality measure, and figures for a script. Everything
 * is computed from the entries, whose pointers must still be valid. The helpers after the category
 * table index into or divide by the number of entries, so Print calls them only when there is at
 * least one.
 */
#include "level_builder/LibrarySummary.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <functional>
#include <map>

namespace tessera {
namespace {

// Lower bounds of the bands, in ascending order. Each band ends just before the next bound, so 100
// falls in 100-299, and the last has no upper end.
constexpr std::array<int, 5> kSpreadSteps{0, 100, 300, 500, 1000};
// Also one of the spread steps, so the printed share equals the last two bands taken together.
constexpr int kDetailedRegions = 500;
// A picture of this many regions takes a player more than a few minutes; one under the beginner
// limit and rated easy is in the beginner's set.
constexpr int kRichRegions = 150;
constexpr int kBeginnerLimit = 100;

std::string Line(const char* format, auto... values) {
    char text[512];
    std::snprintf(text, sizeof text, format, values...);
    return text;
}

int Regions(const LibrarySummary::Entry& entry) {
    return entry.outcome->report.colorableRegions;
}

// Entries are matched to categories by address, so they must come from this same manifest object.
// A category without entries still gets its line, with zeros.
void PrintCategories(const std::vector<LibrarySummary::Entry>& entries,
                     const LibraryManifest& manifest, std::ostream& log) {
    for (const LibraryManifest::Category& category : manifest.categories) {
        int locked = 0;
        std::vector<int> counts;
        for (const LibrarySummary::Entry& entry : entries) {
            if (entry.category == &category) {
                counts.push_back(Regions(entry));
                locked += entry.picture->locked ? 1 : 0;
            }
        }
        // Sorting puts the smallest count at the front and the largest at the back for the range
        // printed below.
        std::sort(counts.begin(), counts.end());
        log << Line("  %-14s %3zu pictures, %d locked, regions %d to %d",
                    category.displayName.c_str(), counts.size(), locked,
                    counts.empty() ? 0 : counts.front(), counts.empty() ? 0 : counts.back())
            << "\n";
    }
}

void PrintSpread(const std::vector<LibrarySummary::Entry>& entries, std::ostream& log) {
    std::vector<int> regions;
    std::map<std::string, int> difficulties;
    for (const LibrarySummary::Entry& entry : entries) {
        regions.push_back(Regions(entry));
        ++difficulties[entry.difficulty];
    }
    std::sort(regions.begin(), regions.end());
    // With an even number of pictures this takes the upper of the two middle values: 10, 20, 30,
    // 40 gives 30.
    log << Line("  regions per picture: min %d, median %d, max %d", regions.front(),
                regions[regions.size() / 2], regions.back())
        << "\n  region spread:";
    for (std::size_t s = 0; s < kSpreadSteps.size(); ++s) {
        const int low = kSpreadSteps[s];
        // The last band has no next step, so 1 << 30 serves as a bound above real region counts.
        // The label then reads "1000+" instead of a range.
        const int high = s + 1 < kSpreadSteps.size() ? kSpreadSteps[s + 1] : 1 << 30;
        const auto count = std::count_if(regions.begin(), regions.end(),
                                         [&](int r) { return r >= low && r < high; });
        log << (s + 1 < kSpreadSteps.size() ? Line(" %d-%d: %ld,", low, high - 1, count)
                                            : Line(" %d+: %ld", low, count));
    }
    const auto detailed =
        std::count_if(regions.begin(), regions.end(), [](int r) { return r >= kDetailedRegions; });
    log << Line("; %d+ regions: %.1f%% of the library\n", kDetailedRegions,
                100.0 * static_cast<double>(detailed) / static_cast<double>(regions.size()));
    log << "  difficulty:";
    // Fixed labels keep the order from easy to expert, which the map's alphabetical order would
    // not. Indexing adds a 0 for a label no picture has; a rating outside these four would not be
    // printed.
    for (const char* label : {"easy", "medium", "hard", "expert"}) {
        log << " " << label << " " << difficulties[label];
    }
    log << "\n";
}

// The entry that is worst by `measure` (the lowest value wins).
const LibrarySummary::Entry& Worst(
    const std::vector<LibrarySummary::Entry>& entries,
    const std::function<double(const LibrarySummary::Entry&)>& measure) {
    // Needs at least one entry, as the end iterator of an empty list cannot be dereferenced. On a
    // tie the earliest entry wins, which is manifest order when called from Build.
    return *std::min_element(entries.begin(), entries.end(),
                             [&](const auto& a, const auto& b) { return measure(a) < measure(b); });
}

// Picks a separate worst entry for each measure, so the lines may name different pictures. The
// lambdas return the measure as it is, because a lower value is worse in all six.
void PrintWorst(const std::vector<LibrarySummary::Entry>& entries, std::ostream& log) {
    auto quality = [](const LibrarySummary::Entry& e) -> const QualityGate::Measures& {
        return e.outcome->quality;
    };
    auto pairOf = [&](const LibrarySummary::Entry& e) {
        const auto& pair = quality(e).closestPair;
        // A negative second index means there is no pair to compare. The huge value keeps such a
        // picture from being chosen over one that has a pair.
        return pair.second >= 0 ? static_cast<double>(pair.difference) : 1e9;
    };
    const auto& closest = Worst(entries, pairOf);
    const auto& white = Worst(entries, [&](const auto& e) {
        return static_cast<double>(quality(e).closestToWhite.difference);
    });
    const auto& black = Worst(entries, [&](const auto& e) {
        return static_cast<double>(quality(e).closestToBlack.difference);
    });
    const auto& tap =
        Worst(entries, [&](const auto& e) { return quality(e).SmallestTapDiameter(); });
    const auto& number = Worst(entries, [&](const auto& e) { return quality(e).numberRoom; });
    const auto& fidelity = Worst(entries, [](const auto& e) { return e.outcome->fidelity; });
    // Colour indexes are stored from 0 and printed from 1, so index 4 shows as colour 5. Region
    // ids are printed unchanged.
    log << "  worst measures:\n"
        << Line("    closest colours     dE2000 %5.1f  %s (colours %d and %d)", pairOf(closest),
                closest.picture->id.c_str(), quality(closest).closestPair.first + 1,
                quality(closest).closestPair.second + 1)
        << "\n"
        << Line("    nearest to white    dE2000 %5.1f  %s (colour %d)",
                quality(white).closestToWhite.difference, white.picture->id.c_str(),
                quality(white).closestToWhite.first + 1)
        << "\n"
        << Line("    nearest to black    dE2000 %5.1f  %s (colour %d)",
                quality(black).closestToBlack.difference, black.picture->id.c_str(),
                quality(black).closestToBlack.first + 1)
        << "\n"
        << Line("    smallest tap circle %5.1f screen pixels  %s (region %d)",
                quality(tap).SmallestTapDiameter(), tap.picture->id.c_str(),
                quality(tap).smallestRegion)
        << "\n"
        << Line("    tightest number     %5.0f%% of its room  %s (region %d)",
                quality(number).numberRoom * 100.0, number.picture->id.c_str(),
                quality(number).tightestNumber)
        << "\n"
        << Line("    lowest fidelity     %5.1f%%  %s", fidelity.outcome->fidelity * 100.0,
                fidelity.picture->id.c_str())
        << "\n";
}

// The library's figures as lines of their own, in the form the benchmark script collects.
void PrintFigures(const std::vector<LibrarySummary::Entry>& entries,
                  const LibraryManifest& manifest, std::ostream& log) {
    // No category can hold more than all the entries, so that total is a sound start for the
    // minimum. Without categories the loop does not run and the figure is 0.
    std::size_t smallest = manifest.categories.empty() ? 0 : entries.size();
    for (const LibraryManifest::Category& category : manifest.categories) {
        smallest = std::min(smallest, static_cast<std::size_t>(std::count_if(
                                          entries.begin(), entries.end(),
                                          [&](const auto& e) { return e.category == &category; })));
    }
    std::vector<int> regions;
    int beginners = 0;
    for (const LibrarySummary::Entry& entry : entries) {
        regions.push_back(Regions(entry));
        // Both conditions must hold: an easy picture of 99 regions counts, one of 100 does not.
        beginners += Regions(entry) < kBeginnerLimit && entry.difficulty == "easy" ? 1 : 0;
    }
    std::sort(regions.begin(), regions.end());
    const auto rich =
        std::count_if(regions.begin(), regions.end(), [](int r) { return r >= kRichRegions; });
    // The names before the colons are what a script looks for, so they have to stay stable. Two of
    // them spell out 150 and 100 as plain text and do not follow kRichRegions or kBeginnerLimit
    // when those change.
    log << Line("library_pictures: %zu pictures\n", entries.size())
        << Line("library_categories: %zu categories\n", manifest.categories.size())
        << Line("library_smallest_category: %zu pictures\n", smallest)
        << Line("library_median_regions: %d regions\n", regions[regions.size() / 2])
        << Line("library_share_150_regions: %.3f of the pictures\n",
                static_cast<double>(rich) / static_cast<double>(regions.size()))
        << Line("library_easy_under_100: %d pictures\n", beginners);
}

}  // namespace

// The heading and the category table also work for an empty library, so they come before the early
// return.
void LibrarySummary::Print(const std::vector<Entry>& entries, const LibraryManifest& manifest,
                           std::ostream& log) {
    log << "library: " << entries.size() << " pictures in " << manifest.categories.size()
        << " categories\n";
    PrintCategories(entries, manifest, log);
    if (entries.empty()) {
        return;
    }
    PrintSpread(entries, log);
    PrintWorst(entries, log);
    PrintFigures(entries, manifest, log);
}

}  // namespace tessera
