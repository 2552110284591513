#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "builder/Level.h"

namespace tessera {

// Checks a level the way the game will use it and measures it.
class LevelValidator {
public:
    struct RegionSize {
        int id = -1;
        double area = 0;
    };

    struct Report {
        std::vector<std::string> problems;
        int colorableRegions = 0;
        int blankRegions = 0;
        long vertices = 0;
        long triangles = 0;
        RegionSize smallest;
        RegionSize largest;

        bool Passed() const { return problems.empty(); }
    };

    // `fileBytes` and `parsedBytes` compare the file's length with what its counts describe.
    static Report Inspect(const Level& level, std::size_t fileBytes, std::size_t parsedBytes);

private:
    static void CheckRegion(const Level& level, int id, Report& report);
    static void CheckOverlaps(const Level& level, Report& report);
    static void CheckNumbers(const Level& level, Report& report);
};

}  // namespace tessera
