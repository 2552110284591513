#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "PictureFixture.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "levels/GameManager.h"
#include "picture/PictureArea.h"
#include "picture/PictureCreator.h"
#include "picture/PictureScrollArea.h"

namespace tessera::testing {

// The colouring screen's picture as the game builds it: a viewport in the middle of the screen
// with the scroll area, its content stretched over it, and the picture area on the viewport,
// fed by a game manager. The padded frame is kFrame x kFrame.
class PictureAreaFixture : public PictureFixture {
protected:
    static constexpr float kFrame = 1000;
    static constexpr float kPadding = 20;

    explicit PictureAreaFixture(HeadlessPlatform::Options options = {})
        : PictureFixture(std::move(options)) {
        // First, so that every level's progress record comes from the game manager.
        game = platform.GetScene().CreateObject("game_manager")->AddComponent<GameManager>();
        platform.GetScene().CreateObject("event_system")->AddComponent<EventSystem>();
        viewport = canvasObject->CreateChild("picture_view")->AddComponent<RectTransform>();
        viewport->SetSizeDelta({kFrame + 2 * kPadding, kFrame + 2 * kPadding});
        scroll = viewport->GetGameObject()->AddComponent<PictureScrollArea>();
        content = viewport->GetGameObject()->CreateChild("content")->AddComponent<RectTransform>();
        content->StretchToParent();
        content->GetGameObject()->AddComponent<Image>()->SetColor(Color::FromBytes(236, 238, 242));
        scroll->SetContent(content);
        area = viewport->GetGameObject()->AddComponent<PictureArea>();
        area->pictureScrollArea = scroll;
        area->settings.edgePadding = kPadding;
        area->OnPixelClicked = [this](int x, int y) { clicks.emplace_back(x, y); };
    }

    // Initialises the area with its settings as they are, and lets the scroll area start.
    void Initialize() {
        area->Initialize();
        platform.RunFrame();
    }

    // A picture of one region of colour 0 over all of it, or of the given regions.
    LevelData* Picture(int width, int height, std::vector<LevelBytesWriter::Region> regions = {}) {
        if (regions.empty()) {
            regions.push_back(LevelBytesWriter::Square(0, 0, 0, width, height, 40));
        }
        LevelBytesWriter bytes;
        bytes.Header(width, height, {{200, 40, 40}, {40, 80, 220}, {90, 200, 120}});
        bytes.Regions(regions);
        return MakeLevel("picture" + std::to_string(levels.size()), bytes);
    }

    void Play(LevelData* level) {
        game->StartLevel(level);
        area->Setup(0);
    }

    // Where a point of the picture, in picture pixels, shows on the screen.
    Vector2 ScreenOf(Vector2 picturePoint) const {
        const RectTransform& container = *area->PictureContainer();
        return container.LocalToWorld().Apply(picturePoint - container.Size() / 2);
    }

    GameManager* game = nullptr;
    RectTransform* viewport = nullptr;
    RectTransform* content = nullptr;
    PictureScrollArea* scroll = nullptr;
    PictureArea* area = nullptr;
    std::vector<std::pair<int, int>> clicks;
};

}  // namespace tessera::testing
