#include "app/views/LevelTileTemplate.h"

#include "app/kit/ButtonBuilder.h"
#include "app/kit/Icons.h"
#include "app/kit/Theme.h"
#include "app/kit/TouchArea.h"
#include "app/kit/UiBuilder.h"
#include "engine/ui/Button.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SubtreeSnapshot.h"
#include "engine/ui/Text.h"
#include "picture/PictureCreator.h"
#include "screens/LevelListItem.h"

namespace tessera {

namespace {
// The size a tile starts at; the grid gives it its cell.
constexpr float kStartSize = 468;
// The card's shadow is tighter than other cards': every pixel of it is drawn again each frame
// the list scrolls. It reaches its blur beyond the card, less at the top and more at the bottom
// by its drop.
constexpr float kShadowBlur = 12;
constexpr float kShadowDrop = 4;
constexpr RectOffset kShadowReach{kShadowBlur, kShadowBlur, kShadowBlur - kShadowDrop,
                                  kShadowBlur + kShadowDrop};
// The loading card never changes.
constexpr std::uint64_t kLoadingCardContent = 1;
constexpr float kPictureInset = Theme::SpaceM;
constexpr float kLoadingRing = 96;
constexpr float kLoadingRingWidth = 10;
constexpr float kBadge = 72;
constexpr float kPlayedDot = 28;
constexpr float kPriceHeight = 72;
constexpr float kPriceWidth = 168;
constexpr float kCoinSize = 44;
constexpr float kDifficultyHeight = 52;
constexpr float kDifficultyWidth = 156;
constexpr float kDifficultyDot = 18;

struct DifficultyLook {
    const char* name;
    const char* label;
    Color color;
};
constexpr DifficultyLook kDifficulties[] = {{"easy", "Easy", Theme::DifficultyEasy},
                                            {"medium", "Medium", Theme::DifficultyMedium},
                                            {"hard", "Hard", Theme::DifficultyHard},
                                            {"expert", "Expert", Theme::DifficultyExpert}};

int Pixels(float size) {
    return static_cast<int>(size);
}

RectOffset Negated(RectOffset offset) {
    return {-offset.left, -offset.right, -offset.top, -offset.bottom};
}

// A card with its shadow under a snapshot that keeps them as one image, reaching as far as the
// shadow does: a screenful of tiles then costs one textured quad each as the list scrolls.
// Returns the card's surface.
Image* SnapshotCard(GameObject* tile, const std::string& name, SubtreeSnapshot*& snapshot) {
    RectTransform* image = UiBuilder::Element(tile, name, Placement::Fill(Negated(kShadowReach)));
    snapshot = image->GetGameObject()->AddComponent<SubtreeSnapshot>();
    snapshot->SetRaycastTarget(false);
    GameObject* card =
        UiBuilder::Element(image->GetGameObject(), "card", Placement::Fill(kShadowReach))
            ->GetGameObject();
    Image* shadow =
        UiBuilder::Panel(card, "shadow", Placement::Fill(Negated(kShadowReach)), Theme::Shadow);
    shadow->SetSprite(Icons::Shadow(Pixels(Theme::RadiusM), Pixels(kShadowBlur)));
    shadow->SetType(Image::Type::Sliced);
    return UiBuilder::Panel(card, "surface", Placement::Fill(), Theme::Surface, Theme::RadiusM);
}

// The card with the picture on it, rendered into the snapshot when the picture changes.
void BuildPictureCard(GameObject* tile, LevelListItem& item) {
    SubtreeSnapshot* snapshot = nullptr;
    Image* surface = SnapshotCard(tile, "card_image", snapshot);
    RectTransform* frame = UiBuilder::Element(
        surface->GetGameObject(), "picture_frame",
        Placement::Fill({kPictureInset, kPictureInset, kPictureInset, kPictureInset}));
    RectTransform* picture =
        UiBuilder::Element(frame->GetGameObject(), "picture_creator", Placement::Center({1, 1}));
    item.pictureCreator = picture->GetGameObject()->AddComponent<PictureCreator>();
    snapshot->SetSource(picture);
    item.pictureSnapshot = snapshot;
}

// While the picture loads the tile is a plain card with a soft ring. Every tile's is the same,
// so they all show one image, rendered once.
GameObject* BuildLoadingCard(GameObject* tile) {
    SubtreeSnapshot* snapshot = nullptr;
    Image* surface = SnapshotCard(tile, "loading", snapshot);
    UiBuilder::Icon(surface->GetGameObject(), "ring",
                    Placement::Center({kLoadingRing, kLoadingRing}),
                    Icons::Ring(Pixels(kLoadingRing), Pixels(kLoadingRingWidth)), Theme::Divider);
    snapshot->Show(kLoadingCardContent);
    return snapshot->GetGameObject();
}

// A round badge in a corner of the card, just inside its edges.
Image* CornerBadge(GameObject* tile, const std::string& name, Vector2 corner, Color fill) {
    const Vector2 inward{corner.x > 0.5f ? -Theme::SpaceS : Theme::SpaceS,
                         corner.y > 0.5f ? -Theme::SpaceS : Theme::SpaceS};
    return UiBuilder::Icon(tile, name, Placement::At(corner, {kBadge, kBadge}, inward),
                           Icons::Disc(Pixels(kBadge)), fill);
}

GameObject* BuildCompletedMark(GameObject* tile) {
    Image* badge = CornerBadge(tile, "completed", {1, 1}, Theme::Accent);
    UiBuilder::Icon(badge->GetGameObject(), "check",
                    Placement::Center({kBadge * 0.6f, kBadge * 0.6f}), Icons::Check(Pixels(kBadge)),
                    Theme::OnAccent);
    return badge->GetGameObject();
}

GameObject* BuildPlayedMark(GameObject* tile) {
    const float inset = Theme::SpaceS + (kBadge - kPlayedDot) / 2;
    return UiBuilder::Icon(tile, "played",
                           Placement::At({1, 1}, {kPlayedDot, kPlayedDot}, {-inset, -inset}),
                           Icons::Disc(Pixels(kPlayedDot)), Theme::Accent)
        ->GetGameObject();
}

GameObject* BuildLockedMark(GameObject* tile) {
    Image* badge = CornerBadge(tile, "locked", {1, 1}, Theme::Ink);
    UiBuilder::Icon(badge->GetGameObject(), "lock",
                    Placement::Center({kBadge * 0.55f, kBadge * 0.55f}),
                    Icons::Lock(Pixels(kBadge)), Theme::OnAccent);
    return badge->GetGameObject();
}

// A white pill along the bottom of the card: the coin and the price.
GameObject* BuildPrice(GameObject* tile, LevelListItem& item) {
    Image* pill =
        UiBuilder::Panel(tile, "coin_cost",
                         Placement::At({0.5f, 0}, {kPriceWidth, kPriceHeight}, {0, Theme::SpaceS}),
                         Theme::Surface, kPriceHeight / 2);
    auto* row = UiBuilder::Row(pill->GetGameObject(), "content", Placement::Fill(), Theme::SpaceXS);
    Image* coin =
        UiBuilder::Icon(row->GetGameObject(), "coin", Placement::Sized({kCoinSize, kCoinSize}),
                        Icons::Coin(Pixels(kCoinSize)), Color::White());
    UiBuilder::LayoutSize(coin->GetGameObject(), {kCoinSize, kCoinSize});
    TextStyle price = Theme::Label();
    price.size = Theme::CaptionSize;
    item.coinCostText = UiBuilder::Label(row->GetGameObject(), "price",
                                         Placement::Sized({0, kPriceHeight}), "", price);
    item.coinCostText->SetHorizontalOverflow(HorizontalWrapMode::Overflow);
    return pill->GetGameObject();
}

// A small white pill in the card's top left corner: a dot in the difficulty's colour and its
// name.
GameObject* BuildDifficultyMark(GameObject* tile, const DifficultyLook& look) {
    const Vector2 inward{Theme::SpaceS, -Theme::SpaceS};
    Image* pill =
        UiBuilder::Panel(tile, std::string("difficulty_") + look.name,
                         Placement::At({0, 1}, {kDifficultyWidth, kDifficultyHeight}, inward),
                         Theme::SurfaceMuted, kDifficultyHeight / 2);
    auto* row = UiBuilder::Row(pill->GetGameObject(), "content", Placement::Fill(), Theme::SpaceXS);
    Image* dot = UiBuilder::Icon(row->GetGameObject(), "dot",
                                 Placement::Sized({kDifficultyDot, kDifficultyDot}),
                                 Icons::Disc(Pixels(kDifficultyDot)), look.color);
    UiBuilder::LayoutSize(dot->GetGameObject(), {kDifficultyDot, kDifficultyDot});
    TextStyle style = Theme::Label();
    style.size = Theme::CaptionSize - 6;
    style.color = Theme::Ink;
    Text* label = UiBuilder::Label(row->GetGameObject(), "label",
                                   Placement::Sized({0, kDifficultyHeight}), look.label, style);
    label->SetHorizontalOverflow(HorizontalWrapMode::Overflow);
    return pill->GetGameObject();
}

void Build(GameObject& root) {
    RectTransform::Of(&root)->StretchToParent();
    // The whole cell takes the tap; the card's image shows the press.
    root.AddComponent<TouchArea>();
    auto* item = root.AddComponent<LevelListItem>();
    BuildPictureCard(&root, *item);
    auto* button = ButtonBuilder::Clickable(&root);
    button->SetTargetGraphic(item->pictureSnapshot.Get());
    button->SetColors(Theme::PressTint());

    item->loadingIndicator = BuildLoadingCard(&root);
    item->playedIndicator = BuildPlayedMark(&root);
    item->completedIndicator = BuildCompletedMark(&root);
    item->lockedIndicator = BuildLockedMark(&root);
    item->coinCostContainer = BuildPrice(&root, *item);
    for (const DifficultyLook& look : kDifficulties) {
        item->difficultyMarks.emplace_back(look.name, BuildDifficultyMark(&root, look));
    }
}
}  // namespace

ObjectTemplate LevelTileTemplate::Make(Vector2 size) {
    return ObjectTemplate("level_tile", size, [size](GameObject& root) {
        Build(root);
        // Built to fill a grid cell; in a row it keeps its own size instead.
        Placement::Sized(size).ApplyTo(*root.GetComponent<RectTransform>());
        UiBuilder::LayoutSize(&root, size);
    });
}

ObjectTemplate LevelTileTemplate::Make() {
    return ObjectTemplate("level_tile", {kStartSize, kStartSize}, Build);
}

}  // namespace tessera
