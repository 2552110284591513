#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <thread>

#include "builder/LevelBuilder.h"
#include "builder/QualityGate.h"
#include "level_builder/FidelityMeter.h"
#include "level_builder/LevelReader.h"
#include "level_builder/LevelValidator.h"
#include "level_builder/LibraryBuilder.h"
#include "level_builder/LibraryManifest.h"
#include "level_builder/PictureBuild.h"

namespace tessera {
namespace {

struct Shipped {
    std::string category;
    std::string levelFile;
    nlohmann::json entry;
    const LibraryManifest::Picture* picture = nullptr;
};

// Every picture of the generated library with the manifest entry it was built from.
bool LoadShipped(const LibraryManifest& manifest, std::vector<Shipped>& out) {
    std::ifstream settingsFile(std::filesystem::path(TESSERA_ASSETS_DIR) / "settings" /
                               "Library.json");
    if (!settingsFile) {
        return false;
    }
    std::map<std::string, const LibraryManifest::Picture*> pictures;
    for (const LibraryManifest::Category& category : manifest.categories) {
        for (const LibraryManifest::Picture& picture : category.pictures) {
            pictures["Pictures/" + picture.id] = &picture;
        }
    }
    const nlohmann::json settings = nlohmann::json::parse(settingsFile);
    for (const nlohmann::json& category : settings.at("categories")) {
        for (const nlohmann::json& entry : category.at("levels")) {
            const std::string levelFile = entry.at("levelFile").get<std::string>();
            out.push_back(Shipped{category.at("displayName").get<std::string>(), levelFile, entry,
                                  pictures.contains(levelFile) ? pictures[levelFile] : nullptr});
        }
    }
    return true;
}

std::vector<std::string> Read(const Shipped& shipped, LevelReader::Loaded& loaded) {
    std::string error;
    const std::filesystem::path root = TESSERA_ASSETS_DIR;
    if (!LevelReader::ReadFile(root / (shipped.levelFile + ".txt"), loaded, error)) {
        return {error};
    }
    return {};
}

// What is wrong with one shipped level as a player would meet it; empty when nothing is.
std::vector<std::string> CheckLevel(const Shipped& shipped, const LibraryManifest&) {
    LevelReader::Loaded loaded;
    if (std::vector<std::string> problems = Read(shipped, loaded); !problems.empty()) {
        return problems;
    }
    LevelValidator::Report report =
        LevelValidator::Inspect(loaded.level, loaded.fileBytes, loaded.parsedBytes);
    if (!report.Passed()) {
        return report.problems;
    }
    std::vector<std::string> problems = QualityGate::Problems(QualityGate::Measure(loaded.level));
    if (shipped.picture == nullptr) {
        problems.push_back("is not in the manifest");
    }
    if (shipped.entry.value("regions", -1) != report.colorableRegions) {
        problems.push_back("its library entry gives another region count");
    }
    if (!shipped.entry.contains("difficulty")) {
        problems.push_back("its library entry has no difficulty");
    }
    return problems;
}

// Whether a shipped level, fully coloured, matches the art the manifest builds it from.
std::vector<std::string> CheckFidelity(const Shipped& shipped, const LibraryManifest& manifest) {
    LevelReader::Loaded loaded;
    if (std::vector<std::string> problems = Read(shipped, loaded); !problems.empty()) {
        return problems;
    }
    if (shipped.picture == nullptr) {
        return {"is not in the manifest"};
    }
    BuildOptions options;
    options.longSide = std::max(loaded.level.width, loaded.level.height);
    options.minRegionArea = shipped.picture->minArea;
    options.facets = shipped.picture->facets;
    options.facetSeed = static_cast<std::uint64_t>(shipped.picture->facetSeed);
    options.shading = shipped.picture->shading;
    RgbImage art;
    std::string error;
    if (!PictureBuild::LoadArt(shipped.picture->art, manifest.locations, options, art, error)) {
        return {error};
    }
    const double fidelity = FidelityMeter::Measure(
        loaded.level, LevelBuilder::ExpectedFromArt(art, options, loaded.level));
    if (fidelity < PictureBuild::kMinFidelity) {
        return {"fidelity " + std::to_string(fidelity * 100.0) + "% is too low"};
    }
    return {};
}

using Check = std::vector<std::string> (*)(const Shipped&, const LibraryManifest&);

// Runs `check` over every shipped picture on all cores and reports each problem found.
void CheckEveryPicture(Check check) {
    LibraryManifest manifest;
    std::string error;
    ASSERT_TRUE(LibraryManifest::Load(TESSERA_MANIFEST, manifest, error)) << error;
    std::vector<Shipped> shipped;
    if (!LoadShipped(manifest, shipped)) {
        GTEST_SKIP() << "the picture library has not been built";
    }
    std::vector<std::vector<std::string>> problems(shipped.size());
    std::atomic<std::size_t> next{0};
    {
        std::vector<std::jthread> pool;
        for (int t = 0; t < LibraryBuilder::AvailableCores(); ++t) {
            pool.emplace_back([&] {
                for (std::size_t i = next++; i < shipped.size(); i = next++) {
                    problems[i] = check(shipped[i], manifest);
                }
            });
        }
    }
    for (std::size_t i = 0; i < shipped.size(); ++i) {
        for (const std::string& problem : problems[i]) {
            ADD_FAILURE() << shipped[i].levelFile << ": " << problem;
        }
    }
}

// The generated library is checked as the game reads it and as a player sees it: every level
// listed in the library settings parses with the game's parser, passes every inspection and
// the quality gate.
TEST(ShippedLibraryTest, EveryShippedPicturePassesInspectionAndTheQualityGate) {
    CheckEveryPicture(CheckLevel);
}

// And it fills in to match the art it was built from. The art is rebuilt for this, so the check
// belongs to the configuration that generates the library.
TEST(ShippedLibraryTest, EveryShippedPictureFillsInLikeItsArt) {
    if (!TESSERA_LIBRARY_BUILT) {
        GTEST_SKIP() << "the picture library is generated by another build configuration";
    }
    CheckEveryPicture(CheckFidelity);
}

// The library a player is promised: hundreds of pictures in a dozen or more categories, none
// of them thin, with locked pictures to spend coins on and a tenth of it richly detailed.
TEST(ShippedLibraryTest, TheLibraryHasItsPromisedSizeAndSpread) {
    LibraryManifest manifest;
    std::string error;
    ASSERT_TRUE(LibraryManifest::Load(TESSERA_MANIFEST, manifest, error)) << error;
    std::vector<Shipped> shipped;
    if (!LoadShipped(manifest, shipped)) {
        GTEST_SKIP() << "the picture library has not been built";
    }
    std::map<std::string, int> perCategory;
    std::map<std::string, int> lockedPerCategory;
    int detailed = 0;
    int rich = 0;
    int beginners = 0;
    std::vector<int> regions;
    for (const Shipped& s : shipped) {
        ++perCategory[s.category];
        lockedPerCategory[s.category] += s.entry.at("locked").get<bool>() ? 1 : 0;
        const int count = s.entry.value("regions", 0);
        regions.push_back(count);
        detailed += count >= 500 ? 1 : 0;
        rich += count >= 150 ? 1 : 0;
        beginners += count < 100 && s.entry.value("difficulty", "") == "easy" ? 1 : 0;
    }
    EXPECT_GE(shipped.size(), 500u);
    EXPECT_GE(perCategory.size(), 15u);
    for (const auto& [category, count] : perCategory) {
        EXPECT_GE(count, 20) << category;
        EXPECT_GE(lockedPerCategory[category], 1) << category << " has nothing to unlock";
    }
    EXPECT_GE(detailed * 10, static_cast<int>(shipped.size()));
    // Most pictures take more than a few minutes, and a beginner still finds easy ones.
    std::sort(regions.begin(), regions.end());
    EXPECT_GE(regions[regions.size() / 2], 200);
    EXPECT_GE(rich * 10, static_cast<int>(shipped.size()) * 6);
    EXPECT_GE(beginners, 60);
}

}  // namespace
}  // namespace tessera
