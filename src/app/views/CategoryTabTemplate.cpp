/*
 * Describes a category tab as a template: Make pairs a name and a starting size with Build, which
 * fills a root object. Build puts the CategoryListItem on the root and gives it the label, the
 * underline and the two text colours, so that the item can show its state without searching its
 * children.
 */
#include "app/views/CategoryTabTemplate.h"

#include "app/kit/ButtonBuilder.h"
#include "app/kit/Theme.h"
#include "app/kit/TouchArea.h"
#include "app/kit/UiBuilder.h"
#include "engine/ui/Button.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "screens/CategoryListItem.h"

namespace tessera {

namespace {
constexpr float kSidePadding = 32;
constexpr float kUnderlineHeight = 8;
constexpr float kUnderlineInset = 24;

void Build(GameObject& root) {
    root.AddComponent<TouchArea>();
    ButtonBuilder::Clickable(&root);
    auto* tab = root.AddComponent<CategoryListItem>();
    tab->normalColor = Theme::InkMuted;
    tab->selectedColor = Theme::Accent;
    // The tab is as wide as its name and the padding beside it.
    auto* row = root.AddComponent<HorizontalLayoutGroup>();
    row->SetPadding({kSidePadding, kSidePadding, 0, 0});
    row->SetChildControlsSize(true, true);
    // Children are stretched in height only; stretching in width would undo the fit to the name.
    row->SetChildForceExpand(false, true);
    tab->categoryText = UiBuilder::Label(
        &root, "name", Placement::Sized({0, Theme::TabBarHeight}), "",
        {Theme::BoldFont(), Theme::LabelSize, Theme::InkMuted, TextAnchor::MiddleCenter});
    // Lets a long name run on in one line instead of wrapping.
    tab->categoryText->SetHorizontalOverflow(HorizontalWrapMode::Overflow);
    // Anchored to both bottom corners, so its width follows the tab's: the size of -48 makes it
    // 152 wide on a tab of 200.
    Image* underline = UiBuilder::Panel(&root, "underline",
                                        {.anchorMin = {0, 0},
                                         .anchorMax = {1, 0},
                                         .pivot = {0.5f, 0},
                                         .position = {0, 0},
                                         .size = {-2 * kUnderlineInset, kUnderlineHeight}},
                                        Theme::Accent, kUnderlineHeight / 2);
    // Otherwise the row would treat the underline as a second child, set it beside the name and
    // widen the tab.
    underline->GetGameObject()->AddComponent<LayoutElement>()->SetIgnoreLayout(true);
    tab->underlineObject = underline;
}
}  // namespace

ObjectTemplate CategoryTabTemplate::Make() {
    return ObjectTemplate("category_tab", {200, Theme::TabBarHeight}, Build);
}

}  // namespace tessera
