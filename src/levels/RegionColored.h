#pragma once

namespace tessera {

// What one tap that coloured a region changed, so that every view of the picture can show
// exactly that change instead of looking for it among all the regions.
struct RegionColored {
    // What the first completion of a picture granted.
    struct Awards {
        bool hints = false;
        bool coins = false;
    };

    int regionId = -1;
    int colorIndex = -1;
    // The tap coloured the picture's last blank region.
    bool completed = false;
    Awards awards;
};

}  // namespace tessera
