#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "core/GameEventManager.h"
#include "currency/CurrencyManager.h"
#include "engine/audio/HeadlessAudioBackend.h"
#include "engine/platform/HeadlessPlatform.h"
#include "engine/runtime/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "levels/GameManager.h"
#include "levels/LevelBytesParser.h"
#include "levels/LevelData.h"
#include "screens/ColorList.h"
#include "screens/ColorListItem.h"
#include "sound/SoundManager.h"
#include "support/LevelBytesWriter.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

namespace tessera::testing {

// A logic-only game with the managers the colouring screen talks to, tiny levels made from
// bytes, and a palette whose swatches are plain elements. Currencies: coins from 0, hints from
// 3. Frames last 1/8 s, which floats hold exactly.
class GameScreenFixture : public ::testing::Test {
protected:
    static constexpr float kFrame = 0.125f;

    GameScreenFixture() : platform(Options(dir, data)) {
        Scene& scene = platform.GetScene();
        scene.CreateObject("events")->AddComponent<EventSystem>();
        GameObject* managers = scene.CreateObject("managers");
        managers->AddComponent<GameEventManager>();
        // Clips long enough to be still playing when a test counts them.
        managers->AddComponent<SoundManager>()->soundInfos = {
            {"region-colored", LongClip("region-colored")},
            {"level-completed", LongClip("level-completed")},
            {"hint-used", LongClip("hint-used")},
        };
        currency = managers->AddComponent<CurrencyManager>();
        gameManager = managers->AddComponent<GameManager>();
        canvasObject = scene.CreateObject("canvas");
        canvasObject->AddComponent<Canvas>();
    }

    static std::shared_ptr<AudioClip> LongClip(const std::string& name) {
        return std::make_shared<AudioClip>(name, PcmSound{10, 1, std::vector<std::int16_t>(6000)});
    }

    // How many copies of the sound are playing.
    static std::size_t Played(const std::string& id) {
        const auto voices = HeadlessAudioBackend::Current()->Playing();
        return static_cast<std::size_t>(std::count_if(
            voices.begin(), voices.end(), [&id](const auto& voice) { return voice.clip == id; }));
    }

    // A loaded level of the given size and colours whose regions are the listed squares.
    LevelData* MakeLevel(const std::string& id, int width, int height, int colorCount,
                         const std::vector<LevelBytesWriter::Region>& regions,
                         int coinsToAward = 0) {
        std::vector<std::vector<int>> colors;
        for (int i = 0; i < colorCount; ++i) {
            colors.push_back({(40 * i) % 256, (90 + 30 * i) % 256, 200});
        }
        LevelBytesWriter bytes;
        bytes.Header(width, height, colors).Regions(regions);
        dir.Write("Pictures/" + id + ".txt", id + "\nPictures/" + id);
        auto level = std::make_unique<LevelData>();
        level->levelFile = "Pictures/" + id;
        level->coinsToAward = coinsToAward;
        auto file = std::make_unique<LevelFileData>();
        std::string error;
        EXPECT_TRUE(LevelBytesParser::Parse(bytes.Bytes(), *file, error)) << error;
        level->SetLevelFileData(std::move(file));
        levels.push_back(std::move(level));
        return levels.back().get();
    }

    // Squares of one pixel along the bottom row, one per colour index listed.
    static std::vector<LevelBytesWriter::Region> Row(const std::vector<int>& colorIndices) {
        std::vector<LevelBytesWriter::Region> regions;
        for (std::size_t i = 0; i < colorIndices.size(); ++i) {
            regions.push_back(
                LevelBytesWriter::Square(colorIndices[i], static_cast<int>(i) * 10, 0, 10, 10));
        }
        return regions;
    }

    void Colour(LevelData* level, std::initializer_list<int> regionIds) {
        for (int id : regionIds) {
            level->LevelSaveData().coloredRegions.insert(id);
        }
    }

    // The swatch template: a clickable disc with its number and the two marks.
    static ObjectTemplate SwatchTemplate() {
        return ObjectTemplate("swatch", {100, 100}, [](GameObject& root) {
            auto* image = root.AddComponent<Image>();
            root.AddComponent<Button>();
            auto* item = root.AddComponent<ColorListItem>();
            item->colorImage = image;
            auto* number = root.CreateChild("number");
            number->AddComponent<RectTransform>()->StretchToParent();
            item->numberText = number->AddComponent<Text>();
            GameObject* selected = root.CreateChild("selected");
            selected->AddComponent<RectTransform>();
            item->selectedObj = selected;
            GameObject* completed = root.CreateChild("completed");
            completed->AddComponent<RectTransform>();
            item->completedObj = completed;
            auto* ring = root.CreateChild("progress")->AddComponent<Image>();
            ring->SetType(Image::Type::Filled);
            ring->SetFillMethod(Image::FillMethod::Radial360);
            item->progressRing = ring;
        });
    }

    ColorList* MakeColorList() {
        GameObject* palette = canvasObject->CreateChild("palette");
        palette->AddComponent<RectTransform>();
        auto* container = palette->CreateChild("container")->AddComponent<RectTransform>();
        auto* list = palette->AddComponent<ColorList>();
        list->colorListItemTemplate = SwatchTemplate();
        list->colorListContainer = container;
        list->Initialize();
        return list;
    }

    // Makes the level the active one, its data already loaded.
    void Start(LevelData* level) { gameManager->StartLevel(level); }

    static std::string Number(const ColorListItem* item) { return item->numberText->GetText(); }

    TempDir dir;
    TempDir data;
    HeadlessPlatform platform;
    GameObject* canvasObject = nullptr;
    CurrencyManager* currency = nullptr;
    GameManager* gameManager = nullptr;
    std::vector<std::unique_ptr<LevelData>> levels;

private:
    // The currencies are authored before the managers are made, as the shipped settings are.
    static HeadlessPlatform::Options Options(const TempDir& resources, const TempDir& saves) {
        resources.Write("settings/CurrencyManager.json", R"({"currencyInfos": [
            {"id": "coins", "startingAmount": 0},
            {"id": "hints", "startingAmount": 3}]})");
        return {.frameTime = kFrame,
                .resourcesRoot = resources.Path(),
                .persistentDataPath = saves.Path()};
    }
};

}  // namespace tessera::testing
