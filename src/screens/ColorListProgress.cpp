/*
 * Keeps tallies of a picture's regions: total and blank for each colour, and blank overall. Count
 * sets them from the level's data, and MarkColored then lowers them one region at a time, so the
 * queries need not go through the regions again.
 */
#include "screens/ColorListProgress.h"

namespace tessera {

void ColorListProgress::Count(const LevelFileData& file, const std::set<int>& coloredRegions) {
    left_.assign(file.colors.size(), 0);
    total_.assign(file.colors.size(), 0);
    regionsLeft_ = 0;
    for (const RegionData& region : file.regions) {
        if (region.colorIndex < 0) {
            continue;
        }
        const bool blank = !coloredRegions.contains(region.id);
        regionsLeft_ += blank ? 1 : 0;
        // A region whose index lies beyond the palette counts for the picture but for no colour.
        if (InPalette(region.colorIndex)) {
            ++total_[region.colorIndex];
            left_[region.colorIndex] += blank ? 1 : 0;
        }
    }
}

void ColorListProgress::Clear() {
    left_.clear();
    total_.clear();
    regionsLeft_ = 0;
}

void ColorListProgress::MarkColored(int colorIndex) {
    if (regionsLeft_ > 0) {
        --regionsLeft_;
    }
    if (InPalette(colorIndex) && left_[colorIndex] > 0) {
        --left_[colorIndex];
    }
}

int ColorListProgress::Left(int colorIndex) const {
    return InPalette(colorIndex) ? left_[colorIndex] : 0;
}

int ColorListProgress::Total(int colorIndex) const {
    return InPalette(colorIndex) ? total_[colorIndex] : 0;
}

float ColorListProgress::Done(int colorIndex) const {
    const int total = Total(colorIndex);
    return total > 0 ? static_cast<float>(total - Left(colorIndex)) / static_cast<float>(total)
                     : 1.0f;
}

int ColorListProgress::NextUnfinished(int colorIndex) const {
    const int count = ColorCount();
    // The last step comes back to the starting colour, so it is found if it alone has blanks.
    for (int step = 1; step <= count; ++step) {
        // Adding count keeps a negative start in range: with 5 colours, -3 and step 1 give -2,
        // then 3.
        const int candidate = ((colorIndex + step) % count + count) % count;
        if (left_[candidate] > 0) {
            return candidate;
        }
    }
    return -1;
}

}  // namespace tessera
