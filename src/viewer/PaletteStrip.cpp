/*
 * Builds a sideways scrolling row of round, numbered colour swatches and tracks which one is
 * selected. Build sets up the scroll view through BuildRow, then adds the swatches in colour
 * order, so rings_ and swatches_ share the colour's index. A click on a face moves the ring
 * through SetSelected and then raises OnColorSelected; calling SetSelected directly raises
 * nothing.
 */
#include "viewer/PaletteStrip.h"

#include <string>

#include "engine/ui/Button.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"

namespace tessera::viewer {

namespace {
constexpr Color kRing = Color::FromBytes(92, 141, 239);
constexpr Color kInk = Color::FromBytes(52, 58, 72);
constexpr float kRingWidth = 10.0f;
constexpr float kGap = 6.0f;
constexpr int kNumberFontSize = 48;

// Dark numbers on light colours, white ones on dark colours.
Color NumberColorOn(Color color) {
    // Green weighs most and blue least: pure yellow scores about 0.93 and gets dark ink, pure red
    // about 0.21 and gets white.
    const float luminance = 0.2126f * color.r + 0.7152f * color.g + 0.0722f * color.b;
    return luminance > 0.55f ? kInk : Color::White();
}

// Sets only the size, so the placement rests on the anchors and pivot that a new RectTransform
// starts with.
RectTransform* Centred(GameObject* parent, const std::string& name, float size) {
    auto* rect = parent->CreateChild(name)->AddComponent<RectTransform>();
    rect->SetSizeDelta({size, size});
    return rect;
}
}  // namespace

// Each call adds another viewport and numbers its swatches from 0 again, so a strip is built once.
void PaletteStrip::Build(const std::vector<Color>& colors, const std::shared_ptr<Sprite>& disc) {
    RectTransform* row = BuildRow();
    for (std::size_t i = 0; i < colors.size(); ++i) {
        AddSwatch(row, static_cast<int>(i), colors[i], disc);
    }
}

RectTransform* PaletteStrip::BuildRow() {
    GameObject* viewport = GetGameObject()->CreateChild("palette_viewport");
    auto* viewportRect = viewport->AddComponent<RectTransform>();
    viewportRect->StretchToParent();
    viewport->AddComponent<RectMask2D>();
    // Transparent, but a target, so a drag anywhere on the strip scrolls it.
    viewport->AddComponent<Image>()->SetColor(Color::Clear());

    auto* row = viewport->CreateChild("palette_row")->AddComponent<RectTransform>();
    // Anchored to the left edge over the viewport's full height; with the pivot on the left, the
    // row grows to the right as it widens.
    row->SetAnchors({0, 0}, {0, 1});
    row->SetPivot({0, 0.5f});
    row->SetSizeDelta({0, 0});
    auto* layout = row->GetGameObject()->AddComponent<HorizontalLayoutGroup>();
    layout->SetSpacing(kSpacing);
    layout->SetPadding({kSpacing * 2, kSpacing * 2, 0, 0});
    layout->SetChildAlignment(TextAnchor::MiddleLeft);
    auto* fitter = row->GetGameObject()->AddComponent<ContentSizeFitter>();
    // Replaces the zero width set above with the width the layout asks for, which tells the scroll
    // view how far the row can move.
    fitter->SetHorizontalFit(ContentSizeFitter::FitMode::PreferredSize);

    auto* scroll = viewport->AddComponent<ScrollRect>();
    scroll->SetContent(row);
    scroll->SetVertical(false);
    scroll->SetMovementType(ScrollRect::MovementType::Clamped);
    return row;
}

void PaletteStrip::AddSwatch(RectTransform* row, int colorIndex, Color color,
                             const std::shared_ptr<Sprite>& disc) {
    GameObject* swatch = row->GetGameObject()->CreateChild("swatch_" + std::to_string(colorIndex));
    auto* rect = swatch->AddComponent<RectTransform>();
    rect->SetSizeDelta({kSwatchSize, kSwatchSize});

    // The discs are stacked as ring, gap and face, each smaller than the one before. With a ring
    // of 10 and a gap of 6, the face is 32 narrower than the swatch, so a visible ring shows as a
    // rim around it.
    auto* ring = Centred(swatch, "ring", kSwatchSize)->GetGameObject()->AddComponent<Image>();
    ring->SetSprite(disc);
    ring->SetColor(kRing);
    // Ring and gap take no pointer input, so a press on the rim reaches the viewport and can
    // scroll but does not select.
    ring->SetRaycastTarget(false);
    ring->GetGameObject()->SetActive(false);
    auto* gap = Centred(swatch, "gap", kSwatchSize - 2 * kRingWidth)
                    ->GetGameObject()
                    ->AddComponent<Image>();
    gap->SetSprite(disc);
    gap->SetRaycastTarget(false);

    GameObject* face =
        Centred(swatch, "face", kSwatchSize - 2 * (kRingWidth + kGap))->GetGameObject();
    auto* image = face->AddComponent<Image>();
    image->SetSprite(disc);
    image->SetColor(color);
    auto* button = face->AddComponent<Button>();
    button->SetTargetGraphic(image);
    // The index is captured by value, since each button needs its own. The selection changes
    // first, so handlers already see the new one.
    button->OnClick += [this, colorIndex] {
        SetSelected(colorIndex);
        OnColorSelected(colorIndex);
    };

    auto* label = face->CreateChild("number")->AddComponent<RectTransform>();
    label->StretchToParent();
    auto* text = label->GetGameObject()->AddComponent<Text>();
    // Labels count from 1, so colour index 0 shows "1".
    text->SetText(std::to_string(colorIndex + 1));
    text->SetFontSize(kNumberFontSize);
    text->SetColor(NumberColorOn(color));
    text->SetAlignment(TextAnchor::MiddleCenter);
    // Keeps the number from catching presses meant for the button's face beneath it.
    text->SetRaycastTarget(false);

    rings_.push_back(ring);
    swatches_.push_back(rect);
}

void PaletteStrip::SetSelected(int colorIndex) {
    if (selected_ >= 0 && selected_ < ColorCount()) {
        rings_[selected_]->GetGameObject()->SetActive(false);
    }
    // An index out of range clears the selection: -1 stands for none, and the old ring is already
    // hidden by then. Choosing the selected colour again hides its ring and shows it once more.
    selected_ = colorIndex >= 0 && colorIndex < ColorCount() ? colorIndex : -1;
    if (selected_ >= 0) {
        rings_[selected_]->GetGameObject()->SetActive(true);
    }
}

// Gives null for an index out of range, so callers must check the result.
RectTransform* PaletteStrip::Swatch(int colorIndex) const {
    return colorIndex >= 0 && colorIndex < ColorCount() ? swatches_[colorIndex] : nullptr;
}

}  // namespace tessera::viewer
