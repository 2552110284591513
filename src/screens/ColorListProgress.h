#pragma once

#include <set>
#include <vector>

#include "levels/LevelFileData.h"

namespace tessera {

// How many regions of each palette colour are still blank, and of the whole picture. Counted
// once when a picture is shown and then kept by one step per coloured region, so a tap never
// walks the regions again.
class ColorListProgress {
public:
    // Regions with a colour the palette lacks count toward the picture, not toward a colour.
    void Count(const LevelFileData& file, const std::set<int>& coloredRegions);
    void Clear();
    // One region of the colour was coloured.
    void MarkColored(int colorIndex);

    int ColorCount() const { return static_cast<int>(left_.size()); }
    int Left(int colorIndex) const;
    int Total(int colorIndex) const;
    // 1 for a colour without regions.
    float Done(int colorIndex) const;
    int RegionsLeft() const { return regionsLeft_; }
    // The first colour after `colorIndex`, wrapping round, with regions left; -1 when none.
    int NextUnfinished(int colorIndex) const;

private:
    bool InPalette(int colorIndex) const { return colorIndex >= 0 && colorIndex < ColorCount(); }

    std::vector<int> left_;
    std::vector<int> total_;
    int regionsLeft_ = 0;
};

}  // namespace tessera
