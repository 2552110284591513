#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/HeadlessPlatform.h"
#include "engine/runtime/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "levels/LevelBytesParser.h"
#include "levels/LevelData.h"
#include "support/LevelBytesWriter.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

namespace tessera::testing {

// A canvas at scale 1 on a headless platform reading tiny levels from a temporary resources
// folder. Levels are kept by the fixture, as the game keeps every level for the whole run.
class PictureFixture : public ::testing::Test {
protected:
    explicit PictureFixture(HeadlessPlatform::Options options = {})
        : platform(WithFolders(std::move(options))) {
        canvasObject = platform.GetScene().CreateObject("canvas");
        canvasObject->AddComponent<Canvas>();
    }

    // A loaded level with the given bytes and a fresh progress record.
    LevelData* MakeLevel(const std::string& id, const LevelBytesWriter& bytes) {
        dir.Write("Pictures/" + id + ".txt", id + "\nPictures/" + id);
        auto level = std::make_unique<LevelData>();
        level->levelFile = "Pictures/" + id;
        auto file = std::make_unique<LevelFileData>();
        std::string error;
        EXPECT_TRUE(LevelBytesParser::Parse(bytes.Bytes(), *file, error)) << error;
        level->SetLevelFileData(std::move(file));
        // Records are kept per id for the whole process; every test starts blank.
        level->LevelSaveData().ClearProgress();
        levels.push_back(std::move(level));
        return levels.back().get();
    }

    // An element of the picture's size, one unit per picture pixel, placed with its lower-left
    // corner at (x, y) of the screen and scaled by `scale`.
    RectTransform* PictureElement(const std::string& name, const LevelData& level, float x = 0,
                                  float y = 0, float scale = 1) {
        GameObject* object = canvasObject->CreateChild(name);
        auto* rect = object->AddComponent<RectTransform>();
        rect->SetAnchors({0, 0}, {0, 0});
        rect->SetPivot({0, 0});
        rect->SetAnchoredPosition({x, y});
        const LevelFileData& file = *level.LevelFileData();
        rect->SetSizeDelta({static_cast<float>(file.width), static_cast<float>(file.height)});
        rect->SetLocalScale({scale, scale});
        return rect;
    }

    // A region whose polygon is the listed outline (x, y pairs relative to the region's
    // corner), drawn as a fan from the first point.
    static LevelBytesWriter::Region Polygon(int colorIndex, int x, int y,
                                            std::vector<float> outline, int numberX, int numberY,
                                            int numberSize) {
        LevelBytesWriter::Region region;
        region.colorIndex = colorIndex;
        region.x = x;
        region.y = y;
        region.numberX = numberX;
        region.numberY = numberY;
        region.numberSize = numberSize;
        const int points = static_cast<int>(outline.size() / 2);
        for (int i = 1; i + 1 < points; ++i) {
            region.indices.insert(region.indices.end(), {0, i, i + 1});
        }
        // The bounds hold the outline, as a level's bounds hold its region.
        for (int i = 0; i < points; ++i) {
            region.w = std::max(region.w, static_cast<int>(std::ceil(outline[2 * i])));
            region.h = std::max(region.h, static_cast<int>(std::ceil(outline[2 * i + 1])));
        }
        region.vertices = std::move(outline);
        return region;
    }

    TempDir dir;
    TempDir data;
    HeadlessPlatform platform;
    GameObject* canvasObject = nullptr;
    std::vector<std::unique_ptr<LevelData>> levels;

private:
    HeadlessPlatform::Options WithFolders(HeadlessPlatform::Options options) const {
        options.resourcesRoot = dir.Path();
        options.persistentDataPath = data.Path();
        return options;
    }
};

}  // namespace tessera::testing
