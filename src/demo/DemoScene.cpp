/*
 * Builds a showcase screen entirely in code: a header, a row of buttons, a mosaic, image modes,
 * nested opacity groups and a scrolling list. Build creates the canvas first and then calls one
 * builder per section, each adding its own branch under that root. The builders rest on a few
 * helpers that place or stretch a rectangle and dress it as a card, label or button. Sections are
 * placed at fixed distances from the top, so changing one's height means moving those below it.
 */
#include "demo/DemoScene.h"

#include <string>

#include "demo/DemoTextures.h"
#include "demo/MosaicGraphic.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/Outline.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/VerticalLayoutGroup.h"

namespace tessera::demo {

namespace {
constexpr Color kBackground = Color::FromBytes(243, 244, 247);
constexpr Color kSurface = Color::White();
constexpr Color kInk = Color::FromBytes(52, 58, 72);
constexpr Color kMuted = Color::FromBytes(138, 144, 156);
constexpr Color kLine = Color::FromBytes(226, 229, 235);
constexpr Color kAccent = Color::FromBytes(92, 141, 239);

// Made once per build and passed to the builders, so that cards, buttons and swatches share the
// same sprites.
struct Shapes {
    std::shared_ptr<Sprite> card = DemoTextures::RoundedRect(28);
    std::shared_ptr<Sprite> pill = DemoTextures::RoundedRect(48);
    std::shared_ptr<Sprite> circle = DemoTextures::Circle(128);
};

// An element under the parent, placed by its top edge's centre relative to the parent's top.
RectTransform* Place(GameObject* parent, const std::string& name, Vector2 topCenter, Vector2 size) {
    GameObject* object = parent->CreateChild(name);
    RectTransform* rect = object->AddComponent<RectTransform>();
    rect->SetAnchors({0.5f, 1}, {0.5f, 1});
    rect->SetPivot({0.5f, 1});
    // Callers measure downwards from the parent's top while the y axis points up, hence the sign:
    // a top of 250 becomes -250.
    rect->SetAnchoredPosition({topCenter.x, -topCenter.y});
    rect->SetSizeDelta(size);
    return rect;
}

RectTransform* Stretch(GameObject* parent, const std::string& name) {
    GameObject* object = parent->CreateChild(name);
    RectTransform* rect = object->AddComponent<RectTransform>();
    rect->StretchToParent();
    return rect;
}

Image* Card(RectTransform* rect, const std::shared_ptr<Sprite>& sprite, Color color) {
    auto* image = rect->GetGameObject()->AddComponent<Image>();
    image->SetSprite(sprite);
    // Slicing keeps the rounded corners in shape at any size. Callers that pass the circle switch
    // the type afterwards, as it is to be scaled whole.
    image->SetType(Image::Type::Sliced);
    image->SetColor(color);
    return image;
}

Text* Label(GameObject* parent, const std::string& name, const std::string& content, int size,
            Color color, TextAnchor alignment) {
    RectTransform* rect = Stretch(parent, name);
    auto* text = rect->GetGameObject()->AddComponent<Text>();
    text->SetText(content);
    text->SetFontSize(size);
    text->SetColor(color);
    text->SetAlignment(alignment);
    // Labels take no part in hit tests, so a press on a caption goes to the button beneath it.
    text->SetRaycastTarget(false);
    return text;
}

Button* MakeButton(GameObject* parent, const Shapes& shapes, const std::string& caption,
                   bool primary) {
    GameObject* object = parent->CreateChild("button_" + caption);
    RectTransform* rect = object->AddComponent<RectTransform>();
    rect->SetSizeDelta({300, 112});
    Card(rect, shapes.pill, primary ? kAccent : kSurface);
    // A secondary button is white on a near-white page, so it needs an outline to show its edge.
    if (!primary) {
        auto* outline = object->AddComponent<Outline>();
        outline->SetEffectColor(kLine);
        outline->SetEffectDistance({2, 2});
    }
    auto* button = object->AddComponent<Button>();
    // The caption is captured by copy because the handler runs long after the parameter's
    // reference has ended.
    button->OnClick += [caption] { Log::Info("[Demo] " + caption + " clicked"); };
    Label(object, "caption", caption, 40, primary ? Color::White() : kInk,
          TextAnchor::MiddleCenter);
    return button;
}

GameObject* MakeRoot(Scene& scene) {
    scene.CreateObject("event_system")->AddComponent<EventSystem>();
    GameObject* root = scene.CreateObject("canvas");
    root->AddComponent<Canvas>();
    root->AddComponent<CanvasScaler>();
    // Created as the first child, so that the sections added later are drawn over it.
    Stretch(root, "background")->GetGameObject()->AddComponent<Image>()->SetColor(kBackground);
    return root;
}

void BuildHeader(GameObject* root) {
    RectTransform* header = Place(root, "header", {0, 0}, {1080, 210});
    // Anchored to both top corners, the header takes its width from the parent: a size delta of 0
    // means full width, replacing the 1080 given above, while 210 stays its height.
    header->SetAnchors({0, 1}, {1, 1});
    header->SetSizeDelta({0, 210});
    header->GetGameObject()->AddComponent<Image>()->SetColor(kSurface);
    // The title is 980 wide, like the cards below, so its left-aligned text starts at their left
    // edge.
    RectTransform* title = Place(header->GetGameObject(), "title", {0, 30}, {980, 100});
    title->GetGameObject()->AddComponent<Text>()->SetText("Tessera");
    auto* titleText = title->GetGameObject()->GetComponent<Text>();
    titleText->SetFontSize(72);
    titleText->SetColor(kInk);
    titleText->SetAlignment(TextAnchor::MiddleLeft);
    RectTransform* subtitle = Place(header->GetGameObject(), "subtitle", {0, 128}, {980, 50});
    auto* subtitleText = subtitle->GetGameObject()->AddComponent<Text>();
    subtitleText->SetText("Every widget of the interface layer");
    subtitleText->SetFontSize(36);
    subtitleText->SetColor(kMuted);
    subtitleText->SetAlignment(TextAnchor::MiddleLeft);
    // At 208 and 2 high, the rule covers the last two units of the 210 high header.
    RectTransform* rule = Place(header->GetGameObject(), "rule", {0, 208}, {0, 2});
    rule->SetAnchors({0, 1}, {1, 1});
    rule->GetGameObject()->AddComponent<Image>()->SetColor(kLine);
}

void BuildButtons(GameObject* root, const Shapes& shapes) {
    RectTransform* row = Place(root, "buttons", {0, 250}, {980, 112});
    auto* layout = row->GetGameObject()->AddComponent<HorizontalLayoutGroup>();
    // Three buttons of 300 and two gaps of 40 fill the row's 980 exactly, so a fourth button or a
    // wider gap would overflow it.
    layout->SetSpacing(40);
    layout->SetChildAlignment(TextAnchor::MiddleCenter);
    MakeButton(row->GetGameObject(), shapes, "Play", true);
    MakeButton(row->GetGameObject(), shapes, "Library", false);
    MakeButton(row->GetGameObject(), shapes, "Works", false);
}

void BuildMosaic(GameObject* root, const Shapes& shapes) {
    RectTransform* card = Place(root, "mosaic_card", {0, 402}, {980, 520});
    Card(card, shapes.card, kSurface);
    RectTransform* mosaic = Stretch(card->GetGameObject(), "mosaic");
    // The upper offsets are negative because they are measured from the parent's top right corner.
    // The mosaic is left 932 by 472 of the 980 by 520 card.
    mosaic->SetOffsetMin({24, 24});
    mosaic->SetOffsetMax({-24, -24});
    auto* graphic = mosaic->GetGameObject()->AddComponent<MosaicGraphic>();
    graphic->SetGrid(DemoScene::kMosaicColumns, DemoScene::kMosaicRows);
    graphic->SetRaycastTarget(false);
}

void BuildImages(GameObject* root, const Shapes& shapes) {
    RectTransform* card = Place(root, "images_card", {0, 962}, {980, 240});
    Card(card, shapes.card, kSurface);
    GameObject* object = card->GetGameObject();

    RectTransform* tiles = Place(object, "tiles", {-350, 30}, {180, 180});
    auto* raw = tiles->GetGameObject()->AddComponent<RawImage>();
    raw->SetTexture(DemoTextures::Stripes(64));
    // The rectangle spans three texture widths and heights, so a repeating texture is tiled three
    // by three.
    raw->SetUvRect({0, 0, 3, 3});

    // The ring is three stacked circles: a pale track, an accent disc filled to 70%, and a disc in
    // the card's colour that hides the middle. Their creation order is the drawing order.
    RectTransform* track = Place(object, "ring_track", {-110, 30}, {180, 180});
    Card(track, shapes.circle, kLine)->SetType(Image::Type::Simple);
    RectTransform* ring = Place(object, "ring", {-110, 30}, {180, 180});
    auto* fill = Card(ring, shapes.circle, kAccent);
    fill->SetType(Image::Type::Filled);
    fill->SetFillMethod(Image::FillMethod::Radial360);
    fill->SetFillAmount(0.7f);
    // The hole is 52 narrower than the ring, so it starts 26 lower, at 30 + 26 = 56, to share its
    // centre and leave a band 26 wide.
    RectTransform* hole = Place(object, "ring_hole", {-110, 56}, {128, 128});
    Card(hole, shapes.circle, kSurface)->SetType(Image::Type::Simple);
    Label(hole->GetGameObject(), "percent", "70%", 38, kInk, TextAnchor::MiddleCenter);

    RectTransform* bars = Place(object, "bars", {250, 40}, {400, 160});
    auto* column = bars->GetGameObject()->AddComponent<VerticalLayoutGroup>();
    column->SetSpacing(18);
    // The group sets the widths but leaves the heights to the tracks: three of 36 and two gaps of
    // 18 take 144 of the 160 available.
    column->SetChildControlsSize(true, false);
    column->SetChildForceExpand(true, false);
    for (float amount : {0.85f, 0.55f, 0.3f}) {
        RectTransform* barTrack = Stretch(bars->GetGameObject(), "bar_track");
        barTrack->SetSizeDelta({400, 36});
        Card(barTrack, shapes.pill, kLine);
        RectTransform* bar = Stretch(barTrack->GetGameObject(), "bar");
        // The right anchor is the fraction itself, so the bar follows its track's width: 0.55 of
        // 400 is 220.
        bar->SetAnchors({0, 0}, {amount, 1});
        Card(bar, shapes.pill, kAccent);
    }
}

void BuildGroups(GameObject* root, const Shapes& shapes) {
    // This card and the list card are 480 wide and centred 250 either side of the middle, leaving
    // 20 between them and outer edges in line with the 980 wide cards.
    RectTransform* card = Place(root, "groups_card", {-250, 1232}, {480, 648});
    Card(card, shapes.card, kSurface);
    GameObject* object = card->GetGameObject();
    Label(Place(object, "groups_title", {0, 30}, {420, 56})->GetGameObject(), "text",
          "Visibility groups", 38, kInk, TextAnchor::MiddleLeft);

    // Each row becomes the parent of the next, so positions and opacity add up through the chain.
    // The rows start at 110, 220 and 330 in the card.
    GameObject* parent = object;
    float top = 110;
    for (const char* caption : {"100%", "50%", "25%"}) {
        RectTransform* row = Place(parent, std::string("group_") + caption, {0, top}, {420, 96});
        if (parent != object) {
            row->SetAnchoredPosition({0, -110});
        }
        auto* group = row->GetGameObject()->AddComponent<CanvasGroup>();
        // Group opacities multiply down the hierarchy: 1, then 1 x 0.5 = 0.5, then 0.5 x 0.5 =
        // 0.25, as the captions say.
        group->SetAlpha(parent == object ? 1.0f : 0.5f);
        RectTransform* swatch = Place(row->GetGameObject(), "swatch", {-150, 8}, {80, 80});
        Card(swatch, shapes.circle, kAccent)->SetType(Image::Type::Simple);
        RectTransform* label = Place(row->GetGameObject(), "label", {60, 8}, {260, 80});
        Label(label->GetGameObject(), "text", caption, 40, kInk, TextAnchor::MiddleLeft);
        parent = row->GetGameObject();
        top = 110;
    }

    RectTransform* locked = Place(object, "locked_group", {0, 470}, {420, 130});
    auto* group = locked->GetGameObject()->AddComponent<CanvasGroup>();
    // Set on the group and not on the button, to show that a group locks the controls inside it.
    group->SetInteractable(false);
    Button* button = MakeButton(locked->GetGameObject(), shapes, "Locked", true);
    button->GetGameObject()->GetComponent<RectTransform>()->SetSizeDelta({420, 112});
}

void BuildList(GameObject* root, const Shapes& shapes) {
    RectTransform* card = Place(root, "list_card", {250, 1232}, {480, 648});
    Card(card, shapes.card, kSurface);
    RectTransform* viewport = Stretch(card->GetGameObject(), "viewport");
    viewport->SetOffsetMin({16, 16});
    viewport->SetOffsetMax({-16, -16});
    // Clips the items to the viewport, since the content grows taller than it.
    viewport->GetGameObject()->AddComponent<RectMask2D>();

    RectTransform* content = Stretch(viewport->GetGameObject(), "content");
    // Anchored and pivoted at the top, the content grows downwards when the fitter sets its
    // height, so the first item stays at the top.
    content->SetAnchors({0, 1}, {1, 1});
    content->SetPivot({0.5f, 1});
    auto* column = content->GetGameObject()->AddComponent<VerticalLayoutGroup>();
    column->SetSpacing(12);
    column->SetChildControlsSize(true, true);
    // Items are widened to the column but not stretched in height, which leaves them the 104 asked
    // for below. Five items with their gaps take 568 of the viewport's 616.
    column->SetChildForceExpand(true, false);
    content->GetGameObject()->AddComponent<ContentSizeFitter>()->SetVerticalFit(
        ContentSizeFitter::FitMode::PreferredSize);

    auto* scroll = viewport->GetGameObject()->AddComponent<ScrollRect>();
    scroll->SetContent(content);
    scroll->SetHorizontal(false);

    for (int i = 1; i <= DemoScene::kListItems; ++i) {
        RectTransform* item = Stretch(content->GetGameObject(), "item");
        auto* element = item->GetGameObject()->AddComponent<LayoutElement>();
        element->SetPreferredSize(Axis::Vertical, 104);
        // Odd items get the page's grey and even ones the card's white, so neighbouring rows can
        // be told apart.
        Card(item, shapes.card, i % 2 ? kBackground : kSurface);
        auto* row = item->GetGameObject()->AddComponent<HorizontalLayoutGroup>();
        row->SetPadding({20, 20, 12, 12});
        row->SetSpacing(20);
        row->SetChildAlignment(TextAnchor::MiddleLeft);
        RectTransform* swatch = Stretch(item->GetGameObject(), "swatch");
        swatch->SetSizeDelta({72, 72});
        // The multipliers spread the hues while the remainders keep them light and within a byte:
        // red 120 to 239, green 150 to 239, blue 200 to 254. Item 4 gets 148, 182, 213.
        Card(swatch, shapes.circle,
             Color::FromBytes(120 + (i * 37) % 120, 150 + (i * 53) % 90, 200 + (i * 17) % 55))
            ->SetType(Image::Type::Simple);
        RectTransform* texts = Stretch(item->GetGameObject(), "texts");
        texts->SetSizeDelta({300, 80});
        auto* stack = texts->GetGameObject()->AddComponent<VerticalLayoutGroup>();
        stack->SetChildControlsSize(true, true);
        // Both tuples need the same type for the braced list to compile, so each caption is a
        // std::string. Item 4 reads "Picture 4" and "10 colours"; the count runs from 6 to 23.
        for (const auto& [content_, size, color] :
             {std::tuple{"Picture " + std::to_string(i), 34, kInk},
              std::tuple{std::to_string(6 + i % 18) + " colours", 26, kMuted}}) {
            Text* text = Label(texts->GetGameObject(), "line", content_, size, color,
                               TextAnchor::MiddleLeft);
            // Keeps a caption on one line when it is wider than its box.
            text->SetHorizontalOverflow(HorizontalWrapMode::Overflow);
        }
    }
}
}  // namespace

void DemoScene::Build(Scene& scene) {
    const Shapes shapes;
    GameObject* root = MakeRoot(scene);
    BuildHeader(root);
    BuildButtons(root, shapes);
    BuildMosaic(root, shapes);
    BuildImages(root, shapes);
    BuildGroups(root, shapes);
    BuildList(root, shapes);
}

}  // namespace tessera::demo
