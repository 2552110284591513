#pragma once

#include <vector>

#include "levels/CategoryData.h"

namespace tessera {

// What the authors set for the game flow: the library (generated into settings/Library from
// the picture manifest) and the award and ad pacing values of settings/GameManager. Whatever is
// missing or broken is logged and keeps its default; a broken level entry drops only itself.
struct GameManagerSettings {
    std::vector<CategoryData> categories;
    bool awardHints = true;
    int numLevelsBetweenAds = 2;

    static GameManagerSettings Load();
};

}  // namespace tessera
