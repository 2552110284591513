#pragma once

#include <memory>
#include <string>
#include <vector>

#include "levels/LevelData.h"

namespace tessera {

// One library category: its name and its pictures in library order. It owns its levels; every
// other holder refers to them.
struct CategoryData {
    std::string displayName;
    std::vector<std::unique_ptr<LevelData>> levels;
};

}  // namespace tessera
