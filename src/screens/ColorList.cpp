/*
 * Keeps the palette row in step with the active level. Setup counts the regions into progress_ and
 * takes one pooled swatch per colour; NotifyRegionColored lowers those counts during play and may
 * pass the selection on. Taps, automatic advances and direct calls all go through Select, which
 * moves the mark, scrolls the row and raises OnColorSelected. Initialize has to run before Setup,
 * since without a pool no swatches are made.
 */
#include "screens/ColorList.h"

#include <algorithm>

#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "levels/GameManager.h"
#include "levels/LevelData.h"
#include "screens/ColorListItem.h"

namespace tessera {

namespace {
using ScrollHandler = Callback<Vector2>::Handler;

LevelData* ActiveLevel() {
    GameManager* gameManager = GameManager::Instance();
    return gameManager ? gameManager->ActiveLevelData() : nullptr;
}

// The horizontal span of a rectangle in another element's space.
std::pair<float, float> SpanIn(const RectTransform& rect, const RectTransform& space) {
    // Going through world space means neither element has to be the other's parent. The two x
    // values are put in order afterwards, in case a transform mirrors the element.
    const Affine2D toSpace = space.WorldToLocal() * rect.LocalToWorld();
    const Rect local = rect.GetRect();
    const float a = toSpace.Apply(local.Min()).x;
    const float b = toSpace.Apply(local.Max()).x;
    return {std::min(a, b), std::max(a, b)};
}
}  // namespace

void ColorList::Initialize() {
    RectTransform* container = colorListContainer.Get();
    pool_ = std::make_unique<ObjectPool>(colorListItemTemplate, 1,
                                         container ? container->GetGameObject() : nullptr,
                                         PoolBehaviour::Deactivate);
    // The pool has just been replaced, so handles to swatches of the former one are dropped.
    items_.clear();
    // Subscribes only when no subscription is active, so a repeated call does not renew it.
    if (ScrollRect* scroll = colorListScrollView.Get(); scroll && !paletteScrolled_.Active()) {
        paletteScrolled_ = scroll->OnValueChanged.Subscribe(
            ScrollHandler::Bind<&ColorList::OnPaletteScrolled>(this));
    }
}

// The bubble would stay where the swatch was.
void ColorList::OnPaletteScrolled(Vector2 /*position*/) {
    HideRegionsLeft();
}

void ColorList::Setup(int selectedColorIndex) {
    Clear();
    LevelData* level = ActiveLevel();
    const LevelFileData* file = level ? level->LevelFileData() : nullptr;
    if (file && pool_) {
        // Must come before the loop, where ShowProgress reads these counts for each swatch.
        progress_.Count(*file, level->LevelSaveData().coloredRegions);
        for (std::size_t k = 0; k < file->colors.size(); ++k) {
            const int index = static_cast<int>(k);
            auto* item = pool_->GetObject<ColorListItem>();
            // Swatches are added in palette order, so a position in items_ is the colour index
            // that Item looks up.
            items_.emplace_back(item);
            item->Setup(file->colors[k], index + 1);
            item->SetSelected(index == selectedColorIndex);
            // Finds the swatch through items_, so it has to follow the insertion, and also the
            // swatch's Setup, which hides the completed mark.
            CheckCompleted(index);
            item->Index = index;
            item->OnListItemClicked =
                Delegate<void(int, const std::any&)>::Bind<&ColorList::OnItemClicked>(this);
            item->OnPeek = Delegate<void(int, bool)>::Bind<&ColorList::OnItemPeek>(this);
            ShowProgress(index);
        }
    }
    // Assigned directly rather than through Select, so OnColorSelected is not raised. The index is
    // kept even when there is no swatch for it.
    SelectedColorIndex = selectedColorIndex;
    RevealSelected();
}

void ColorList::Clear() {
    if (pool_) {
        pool_->ReturnAllObjectsToPool();
    }
    items_.clear();
    progress_.Clear();
    // Also forgets the peeked index; otherwise the next Setup would reopen the bubble over the new
    // swatch with that index.
    HideRegionsLeft();
}

ColorListItem* ColorList::Item(int colorIndex) const {
    if (colorIndex < 0 || colorIndex >= ItemCount()) {
        return nullptr;
    }
    return items_[colorIndex].Get();
}

void ColorList::CheckCompleted(int colorIndex) {
    LevelData* level = ActiveLevel();
    ColorListItem* item = Item(colorIndex);
    if (level && item && level->IsColorComplete(colorIndex)) {
        item->SetCompleted();
    }
}

void ColorList::NotifyRegionColored(int colorIndex) {
    progress_.MarkColored(colorIndex);
    // Only the colour's last blank region can complete it, so the picture's regions are looked
    // at once per colour rather than at every tap.
    if (progress_.Left(colorIndex) == 0) {
        CheckCompleted(colorIndex);
    }
    ShowProgress(colorIndex);
    // Left is also 0 for a colour without regions and for an index outside the palette. The check
    // on Total keeps those from passing the selection on.
    if (autoSelectNextColor && colorIndex == SelectedColorIndex &&
        progress_.Total(colorIndex) > 0 && progress_.Left(colorIndex) == 0) {
        SelectNextUnfinished();
    }
}

void ColorList::ShowProgress(int colorIndex) {
    if (ColorListItem* item = Item(colorIndex)) {
        item->SetProgress(progress_.Left(colorIndex), progress_.Total(colorIndex));
    }
    // An open bubble is refreshed after SetProgress, because OnItemPeek takes its number from the
    // swatch.
    if (colorIndex == peekedIndex_) {
        OnItemPeek(colorIndex, true);
    }
}

// Selected as a tap on the swatch would: the picture follows through OnColorSelected.
void ColorList::SelectNextUnfinished() {
    const int next = progress_.NextUnfinished(SelectedColorIndex);
    // A negative result means no colour has blank regions, and the selection stays where it is.
    if (next >= 0) {
        OnItemClicked(next, {});
    }
}

std::string ColorList::RegionsLeftCaption(int left) {
    return left > 0 ? std::to_string(left) + " left" : "All done";
}

void ColorList::OnItemPeek(int index, bool shown) {
    RectTransform* bubble = regionsLeftBubble.Get();
    ColorListItem* item = Item(index);
    if (!shown || !bubble || !item) {
        // A swatch can close only its own bubble. If the pointer moves from swatch 2 to 3 and the
        // exit from 2 arrives last, peekedIndex_ is already 3 and the bubble stays.
        if (index == peekedIndex_) {
            HideRegionsLeft();
        }
        return;
    }
    peekedIndex_ = index;
    if (Text* text = regionsLeftText.Get()) {
        text->SetText(RegionsLeftCaption(item->RegionsLeft()));
    }
    const RectTransform& swatch = *item->RectT();
    const Rect rect = swatch.GetRect();
    bubble->SetWorldPosition(swatch.LocalToWorld().Apply({rect.x + rect.width / 2, rect.YMax()}));
    bubble->GetGameObject()->SetActive(true);
}

void ColorList::HideRegionsLeft() {
    peekedIndex_ = -1;
    if (RectTransform* bubble = regionsLeftBubble.Get()) {
        bubble->GetGameObject()->SetActive(false);
    }
}

void ColorList::OnItemClicked(int index, const std::any& /*data*/) {
    Select(index);
}

void ColorList::Select(int index) {
    ColorListItem* clicked = Item(index);
    if (!clicked || index == SelectedColorIndex) {
        return;
    }
    if (ColorListItem* previous = Item(SelectedColorIndex)) {
        previous->SetSelected(false);
    }
    clicked->SetSelected(true);
    // Set before the callback, so a handler that reads SelectedColorIndex sees the new colour.
    SelectedColorIndex = index;
    RevealSelected();
    if (OnColorSelected) {
        OnColorSelected(index);
    }
}

void ColorList::RevealSelected() {
    ScrollRect* scroll = colorListScrollView.Get();
    ColorListItem* item = Item(SelectedColorIndex);
    RectTransform* content = scroll ? scroll->Content() : nullptr;
    if (!item || !content) {
        return;
    }
    // New swatches have no place until the layout runs.
    LayoutRebuilder::ForceRebuildLayoutImmediate(*content);
    const RectTransform& viewport = *scroll->Viewport();
    const Rect view = viewport.GetRect();
    const auto [left, right] = SpanIn(*item->RectT(), viewport);
    const auto [contentLeft, contentRight] = SpanIn(*content, viewport);
    // All spans are in viewport coordinates, and a positive shift moves the row right. With a view
    // from 0 to 300 and a swatch from 320 to 360, the shift is 300 - 360 = -60, just enough to
    // bring the right edge in.
    float shift = 0;
    if (left < view.x) {
        shift = view.x - left;
    } else if (right > view.XMax()) {
        shift = view.XMax() - right;
    }
    // Never past the ends of the row.
    shift = std::min(shift, std::max(0.0f, view.x - contentLeft));
    // A row that lies wholly inside the view has both limits at 0, so it does not move.
    shift = std::max(shift, std::min(0.0f, view.XMax() - contentRight));
    if (shift != 0) {
        // Scrolling still under way could carry the row on from its new place.
        scroll->StopMovement();
        content->SetAnchoredPosition(content->AnchoredPosition() + Vector2{shift, 0});
    }
}

}  // namespace tessera
