#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>

#include "LevelReader.h"
#include "LevelValidator.h"

namespace tessera {
namespace {

// The generated library is checked as the game will read it: every level listed in the library
// settings parses with the game's parser and passes every inspection.
TEST(ShippedLibraryTest, EveryShippedPicturePassesInspection) {
    const std::filesystem::path root = TESSERA_ASSETS_DIR;
    std::ifstream settingsFile(root / "settings" / "Library.json");
    if (!settingsFile) {
        GTEST_SKIP() << "the picture library has not been built";
    }
    const nlohmann::json settings = nlohmann::json::parse(settingsFile);
    int pictures = 0;
    for (const nlohmann::json& category : settings.at("categories")) {
        for (const nlohmann::json& entry : category.at("levels")) {
            const std::string levelFile = entry.at("levelFile").get<std::string>();
            LevelReader::Loaded loaded;
            std::string error;
            ASSERT_TRUE(LevelReader::ReadFile(root / (levelFile + ".txt"), loaded, error)) << error;
            const LevelValidator::Report report =
                LevelValidator::Inspect(loaded.level, loaded.fileBytes, loaded.parsedBytes);
            EXPECT_TRUE(report.Passed()) << levelFile << ": " << report.problems.front();
            EXPECT_GT(report.colorableRegions, 0) << levelFile;
            ++pictures;
        }
    }
    EXPECT_GE(pictures, 120);
}

}  // namespace
}  // namespace tessera
