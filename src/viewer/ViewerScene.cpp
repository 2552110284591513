/*
 * Assembles the object tree of the viewer's screen and starts the viewer on it. Build creates the
 * event system and the canvas, then the header, the palette and the viewport between them, and
 * nests content, picture container, regions and numbers inside that viewport. Along the way it
 * gathers pointers to the components in a Parts, which PictureViewer needs complete before it is
 * initialised. The level's file data must be loaded already, since the header and the palette read
 * it while they are built.
 */
#include "viewer/ViewerScene.h"

#include <string>

#include "engine/ui/CachedLayer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "picture/ColorNumbersText.h"
#include "picture/PictureCreator.h"
#include "picture/PictureScrollArea.h"
#include "viewer/PaletteStrip.h"
#include "viewer/PictureViewer.h"
#include "viewer/ViewerTextures.h"

namespace tessera::viewer {

namespace {
constexpr Color kBackground = Color::FromBytes(236, 238, 242);
constexpr Color kSurface = Color::White();
constexpr Color kInk = Color::FromBytes(52, 58, 72);
constexpr Color kLine = Color::FromBytes(222, 225, 231);
constexpr Color kNumberColor = Color::FromBytes(96, 102, 116);
constexpr int kDiscSize = 256;
// Side of the square stripe tile in texture pixels; the texture repeats, so this is also the
// distance after which the pattern starts again.
constexpr int kHighlightPeriod = 24;
// Glyph units of the digits rendered at 300 points.
constexpr float kDigitSpacing = 8.0f;
constexpr float kNumberPadding = 24.0f;

// The new child covers its parent; callers that want a margin set the offsets afterwards.
RectTransform* Stretched(GameObject* parent, const std::string& name) {
    auto* rect = parent->CreateChild(name)->AddComponent<RectTransform>();
    rect->StretchToParent();
    return rect;
}

// A full-width bar along the top (edge 1) or bottom (edge 0) of its parent.
RectTransform* Bar(GameObject* parent, const std::string& name, float edge, float height) {
    auto* rect = parent->CreateChild(name)->AddComponent<RectTransform>();
    // Anchors from 0 to 1 across make a width delta of 0 mean the parent's full width. With the
    // pivot on the same edge as the anchors, the height grows inwards: edge 1 and height 120 cover
    // the top 120 units.
    rect->SetAnchors({0, edge}, {1, edge});
    rect->SetPivot({0.5f, edge});
    rect->SetSizeDelta({0, height});
    return rect;
}

void BuildHeader(GameObject* root, LevelData& level) {
    RectTransform* header = Bar(root, "header", 1, ViewerScene::kHeaderHeight);
    header->GetGameObject()->AddComponent<Image>()->SetColor(kSurface);
    Bar(header->GetGameObject(), "rule", 0, 2)
        ->GetGameObject()
        ->AddComponent<Image>()
        ->SetColor(kLine);
    RectTransform* title = Stretched(header->GetGameObject(), "title");
    // Insets only the left side, so the text starts 48 units in.
    title->SetOffsetMin({48, 0});
    auto* text = title->GetGameObject()->AddComponent<Text>();
    const LevelFileData& file = *level.LevelFileData();
    text->SetText(level.Id() + "   " + std::to_string(file.width) + " x " +
                  std::to_string(file.height) + ", " + std::to_string(file.regions.size()) +
                  " regions");
    text->SetFontSize(44);
    text->SetColor(kInk);
    text->SetAlignment(TextAnchor::MiddleLeft);
    // The title is only for reading, so it takes no part in pointer hits.
    text->SetRaycastTarget(false);
}

PaletteStrip* BuildPalette(GameObject* root, LevelData& level,
                           const std::shared_ptr<Sprite>& disc) {
    RectTransform* bar = Bar(root, "palette", 0, ViewerScene::kPaletteHeight);
    bar->GetGameObject()->AddComponent<Image>()->SetColor(kSurface);
    Bar(bar->GetGameObject(), "rule", 1, 2)
        ->GetGameObject()
        ->AddComponent<Image>()
        ->SetColor(kLine);
    auto* palette = bar->GetGameObject()->AddComponent<PaletteStrip>();
    // The strip is built from the same colour list the viewer counts, so a swatch's index is valid
    // for SelectColor as it stands.
    palette->Build(level.LevelFileData()->colors, disc);
    return palette;
}

ColorNumbersText* BuildNumbers(GameObject* container) {
    RectTransform* rect = Stretched(container, "color_numbers_text");
    // Puts the local origin in the picture's lower-left corner, where picture pixels are counted
    // from.
    rect->SetPivot({0, 0});
    auto* numbers = rect->GetGameObject()->AddComponent<ColorNumbersText>();
    numbers->SetColor(kNumberColor);
    numbers->SetLetterSpacing(kDigitSpacing);
    numbers->SetPadding(kNumberPadding);
    // The numbers cover the whole picture; as raycast targets they could take the pointer from the
    // scroll area.
    numbers->SetRaycastTarget(false);
    return numbers;
}
}  // namespace

PictureViewer* ViewerScene::Build(Scene& scene, LevelData& level) {
    scene.CreateObject("event_system")->AddComponent<EventSystem>();
    GameObject* root = scene.CreateObject("canvas");
    auto* canvas = root->AddComponent<Canvas>();
    root->AddComponent<CanvasScaler>();

    const auto disc = ViewerTextures::Disc(kDiscSize);
    BuildHeader(root, level);
    PictureViewer::Parts parts;
    parts.canvas = canvas;
    parts.palette = BuildPalette(root, level, disc);

    RectTransform* viewport = Stretched(root, "picture_viewport");
    // The viewport is what the two bars leave: on the 1920-unit reference height, 1920 - 220 - 120
    // = 1580 units. The upper offset is negative because it is measured from the parent's top
    // edge.
    viewport->SetOffsetMin({0, kPaletteHeight});
    viewport->SetOffsetMax({0, -kHeaderHeight});
    // Clips the content to the viewport, so a zoomed picture does not spill over the header or the
    // palette.
    viewport->GetGameObject()->AddComponent<RectMask2D>();
    parts.area = viewport->GetGameObject()->AddComponent<PictureScrollArea>();
    RectTransform* content = Stretched(viewport->GetGameObject(), "content");
    parts.area->SetContent(content);
    // The content always covers the viewport, so its background fills the view and makes the
    // cached picture opaque: panning and zooming move one image instead of every region.
    content->GetGameObject()->AddComponent<Image>()->SetColor(kBackground);
    content->GetGameObject()->AddComponent<CachedLayer>()->SetOpaque(true);

    // Not stretched like the others: PictureViewer gives it the picture's size in pixels and
    // scales it to fit. The regions and numbers stretch over it and so share its picture-pixel
    // units.
    parts.container =
        content->GetGameObject()->CreateChild("picture_container")->AddComponent<RectTransform>();
    RectTransform* creator = Stretched(parts.container->GetGameObject(), "picture_creator");
    parts.creator = creator->GetGameObject()->AddComponent<PictureCreator>();
    parts.creator->SetHighlightInk(kNumberColor);
    parts.numbers = BuildNumbers(parts.container->GetGameObject());

    auto* viewer = root->AddComponent<PictureViewer>();
    // All six parts are filled in by now. Initialize must come before Show, which uses them and
    // the stripe texture straight away.
    viewer->Initialize(parts, ViewerTextures::HighlightStripes(kHighlightPeriod));
    // The viewer stores this address, so the level must outlive the scene's use of it.
    viewer->Show(&level);
    return viewer;
}

}  // namespace tessera::viewer
