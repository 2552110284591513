#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "ads/MobileAdsManager.h"
#include "core/GameEventManager.h"
#include "core/SaveManager.h"
#include "currency/CurrencyManager.h"
#include "engine/platform/HeadlessPlatform.h"
#include "engine/runtime/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/SubtreeSnapshot.h"
#include "engine/ui/Text.h"
#include "levels/GameManager.h"
#include "levels/LevelData.h"
#include "levels/LoadManager.h"
#include "picture/PictureCreator.h"
#include "screens/CategoryListItem.h"
#include "screens/LevelListItem.h"
#include "support/LevelBytesWriter.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"
#include "ui/ObjectTemplate.h"
#include "ui/PopupManager.h"
#include "ui/Screen.h"
#include "ui/ScreenManager.h"

namespace tessera::testing {

// Progress as the game manager saves it: a level id with one coloured region, or both regions
// and completed.
struct Progress {
    std::string id;
    bool completed = false;
};

// The managers the library talks to, over a resources folder of small pictures whose bytes are
// read and parsed by the real loading manager. The library has three categories: "Animals" and
// "Food" of ten pictures each and "Travel" of five; every picture is 40 x 20 picture pixels,
// two regions of two colours, unless a test writes it otherwise. Frames last 1/8 s.
class LibraryFixture : public ::testing::Test {
protected:
    static constexpr float kFrame = 0.125f;
    // A 900 x 1000 viewport over a grid of three columns with 30 of spacing and padding: cells of
    // 260, four rows (twelve tiles) in view at the top.
    static constexpr float kViewWidth = 900;
    static constexpr float kViewHeight = 1000;
    static constexpr int kColumns = 3;
    static constexpr float kGap = 30;
    // The frame the tile's picture is fitted into: the cell less 10 on every side.
    static constexpr float kFrameInset = 10;

    LibraryFixture() : platform(Options(dir, data)) {}

    void StartManagers() { StartManagers(DefaultLibrary()); }
    // Writes the library settings, then creates the managers, which read them.
    void StartManagers(const std::string& library) {
        dir.Write("settings/Library.json", library);
        Scene& scene = platform.GetScene();
        scene.CreateObject("events")->AddComponent<EventSystem>();
        GameObject* managers = scene.CreateObject("managers");
        auto* saves = managers->AddComponent<SaveManager>();
        saves->saveInterval = 0;
        saves->enableEncryption = false;
        events = managers->AddComponent<GameEventManager>();
        loader = managers->AddComponent<LoadManager>();
        managers->AddComponent<MobileAdsManager>();
        managers->AddComponent<CurrencyManager>();
        canvasObject = scene.CreateObject("canvas");
        canvasObject->AddComponent<Canvas>();
        screens = managers->AddComponent<ScreenManager>();
        for (const char* id : {"main", "game"}) {
            GameObject* screen = canvasObject->CreateChild(id);
            screen->AddComponent<RectTransform>()->StretchToParent();
            screens->screens.push_back(screen->AddComponent<Screen>());
            screens->screens.back()->id = id;
        }
        popups = managers->AddComponent<PopupManager>();
        game = managers->AddComponent<GameManager>();
        platform.RunFrame();
    }

    std::string DefaultLibrary() const {
        return Library({{"Animals", Ids("animal", 10)},
                        {"Food", Ids("food", 10)},
                        {"Travel", Ids("travel", 5)}});
    }

    void WriteProgress(const std::vector<Progress>& levels) const {
        std::string json = R"({"levels": [)";
        for (std::size_t i = 0; i < levels.size(); ++i) {
            json += (i ? "," : "") + std::string(R"({"key": ")") + levels[i].id +
                    R"(", "data": {"colored_regions": )" +
                    (levels[i].completed ? R"("0;1", "is_completed": true)"
                                         : R"("0", "is_completed": false)") +
                    "}}";
        }
        data.Write("SaveFiles/game_manager.json", json + R"(], "awarded": "", "unlocked": ""})");
    }

    static std::vector<std::string> Ids(const std::string& stem, int count) {
        std::vector<std::string> ids;
        for (int i = 0; i < count; ++i) {
            ids.push_back(stem + std::to_string(i));
        }
        return ids;
    }

    struct CategoryText {
        std::string name;
        std::vector<std::string> ids;
        // Ids of locked pictures, each at 30 coins.
        std::vector<std::string> locked = {};
    };

    // The difficulty the settings give the i-th picture of a category: none for every third.
    static std::string DifficultyOf(std::size_t i) {
        static const char* const kCycle[] = {"easy", "hard", ""};
        return kCycle[i % 3];
    }

    // The library settings for the categories; every picture's files are written too.
    std::string Library(const std::vector<CategoryText>& categories) const {
        std::string json = R"({"categories": [)";
        for (std::size_t c = 0; c < categories.size(); ++c) {
            json += (c ? "," : "") + std::string(R"({"displayName": ")") + categories[c].name +
                    R"(", "levels": [)";
            for (std::size_t i = 0; i < categories[c].ids.size(); ++i) {
                const std::string& id = categories[c].ids[i];
                const bool locked =
                    std::find(categories[c].locked.begin(), categories[c].locked.end(), id) !=
                    categories[c].locked.end();
                const std::string difficulty = DifficultyOf(i);
                json += (i ? "," : "") + std::string(R"({"levelFile": "Pictures/)") + id +
                        R"(", "coinsToAward": 5, "locked": )" + (locked ? "true" : "false") +
                        R"(, "coinsToUnlock": 30)" +
                        (difficulty.empty() ? "" : R"(, "difficulty": ")" + difficulty + "\"") +
                        "}";
                WritePicture(id, 40, 20);
            }
            json += "]}";
        }
        return json + "]}";
    }

    // A picture of the given size: two regions side by side, one per colour.
    void WritePicture(const std::string& id, int width, int height) const {
        LevelBytesWriter bytes;
        const int half = std::max(width / 2, 1);
        bytes.Header(width, height, {{230, 80, 60}, {60, 120, 230}})
            .Regions({LevelBytesWriter::Square(0, 0, 0, half, std::max(height, 1)),
                      LevelBytesWriter::Square(1, half, 0, half, std::max(height, 1))});
        dir.Write("Pictures/" + id + ".txt", id + "\nPictures/" + id);
        dir.Write("Pictures/" + id + "_bytes.bytes", bytes.String());
    }

    // The tile, filling its grid cell: a card that takes the tap, the frame with its snapshot and
    // the picture creator, the five marks and one mark per difficulty.
    static ObjectTemplate TileTemplate() {
        return ObjectTemplate("tile", {100, 100}, [](GameObject& root) {
            RectTransform::Of(&root)->StretchToParent();
            root.AddComponent<Image>();
            root.AddComponent<Button>();
            auto* item = root.AddComponent<LevelListItem>();
            auto* frame = root.CreateChild("frame")->AddComponent<RectTransform>();
            frame->StretchToParent();
            frame->SetOffsetMin({kFrameInset, kFrameInset});
            frame->SetOffsetMax({-kFrameInset, -kFrameInset});
            item->pictureSnapshot = frame->GetGameObject()->AddComponent<SubtreeSnapshot>();
            GameObject* creator = frame->GetGameObject()->CreateChild("picture_creator");
            creator->AddComponent<RectTransform>();
            item->pictureCreator = creator->AddComponent<PictureCreator>();
            item->pictureSnapshot->SetSource(RectTransform::Of(creator));
            item->loadingIndicator = Mark(root, "loading");
            item->completedIndicator = Mark(root, "completed");
            item->playedIndicator = Mark(root, "played");
            item->lockedIndicator = Mark(root, "locked");
            item->coinCostContainer = Mark(root, "cost");
            GameObject* price = item->coinCostContainer->CreateChild("price");
            price->AddComponent<RectTransform>();
            item->coinCostText = price->AddComponent<Text>();
            for (const char* difficulty : {"easy", "hard"}) {
                item->difficultyMarks.emplace_back(difficulty, Mark(root, difficulty));
            }
        });
    }

    static GameObject* Mark(GameObject& root, const std::string& name) {
        GameObject* mark = root.CreateChild(name);
        mark->AddComponent<RectTransform>();
        return mark;
    }

    struct GridParts {
        RectTransform* viewport = nullptr;
        ScrollRect* scroll = nullptr;
        GridLayoutGroup* grid = nullptr;
    };

    // A scroll view of kViewWidth x kViewHeight at the top of `parent` over a three-column grid.
    static GridParts Grid(GameObject* parent) {
        GridParts parts;
        parts.viewport = parent->CreateChild("viewport")->AddComponent<RectTransform>();
        parts.viewport->SetAnchors({0, 1}, {0, 1});
        parts.viewport->SetPivot({0, 1});
        parts.viewport->SetSizeDelta({kViewWidth, kViewHeight});
        parts.viewport->GetGameObject()->AddComponent<RectMask2D>();
        auto* content =
            parts.viewport->GetGameObject()->CreateChild("content")->AddComponent<RectTransform>();
        content->SetAnchors({0, 1}, {1, 1});
        content->SetPivot({0.5f, 1});
        content->SetSizeDelta({0, 0});
        parts.grid = content->GetGameObject()->AddComponent<GridLayoutGroup>();
        parts.grid->SetConstraint(GridLayoutGroup::Constraint::FixedColumnCount, kColumns);
        parts.grid->SetSpacing({kGap, kGap});
        parts.grid->SetPadding({kGap, kGap, kGap, kGap});
        content->GetGameObject()->AddComponent<ContentSizeFitter>()->SetVerticalFit(
            ContentSizeFitter::FitMode::PreferredSize);
        parts.scroll = parts.viewport->GetGameObject()->AddComponent<ScrollRect>();
        parts.scroll->SetContent(content);
        parts.scroll->SetHorizontal(false);
        parts.scroll->SetMovementType(ScrollRect::MovementType::Unrestricted);
        parts.scroll->SetInertia(false);
        return parts;
    }

    // Runs frames until no load is waiting or running. Loads parse on worker threads, so the
    // frames wait for them in real time, within a generous bound.
    void FinishLoads() {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while ((loader->PendingLoadCount() != 0 || loader->ActiveLoadCount() != 0) &&
               std::chrono::steady_clock::now() < deadline) {
            platform.RunFrame();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        ASSERT_EQ(loader->PendingLoadCount() + loader->ActiveLoadCount(), 0u);
    }

    // The tiles attached to a list, in placeholder order.
    template <class Handler>
    static std::vector<LevelListItem*> Tiles(Handler& list) {
        std::vector<LevelListItem*> tiles;
        for (const auto& placeholder : list.Placeholders()) {
            const GameObject* object = placeholder->GetGameObject();
            if (object->ActiveSelf() && object->Children().size() == 1) {
                tiles.push_back(object->Children().front()->template GetComponent<LevelListItem>());
            }
        }
        return tiles;
    }

    template <class Handler>
    static std::vector<std::string> TileIds(Handler& list) {
        std::vector<std::string> ids;
        for (const LevelListItem* tile : Tiles(list)) {
            ids.push_back(tile->LevelId());
        }
        return ids;
    }

    // Whether the tile's picture creator shows this level.
    static LevelData* ShownLevel(const LevelListItem& tile) {
        const auto& images = tile.pictureCreator->PictureImages();
        return images.empty() || !images.front()->Enabled() ? nullptr : images.front()->Level();
    }

    static bool Shown(const WeakHandle<GameObject>& mark) { return mark->ActiveSelf(); }

    LevelData* LevelById(const std::string& id) {
        for (LevelData* level : game->AllLevels()) {
            if (level->Id() == id) {
                return level;
            }
        }
        return nullptr;
    }

    TempDir dir;
    TempDir data;
    HeadlessPlatform platform;
    LogCapture log;
    GameEventManager* events = nullptr;
    LoadManager* loader = nullptr;
    ScreenManager* screens = nullptr;
    PopupManager* popups = nullptr;
    GameManager* game = nullptr;
    GameObject* canvasObject = nullptr;

private:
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
