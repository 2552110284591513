/*
 * Builds a notice strip, invisible at first, and gives its canvas group and label to a
 * ReplayNotice component, which shows the messages.
 */
#include "app/views/NoticeView.h"

#include "app/kit/Placement.h"
#include "app/kit/Theme.h"
#include "app/kit/UiBuilder.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "replay/ReplayNotice.h"

namespace tessera {

namespace {
constexpr float kNoticeHeight = 112;
constexpr float kNoticeWidth = 880;
}  // namespace

ReplayNotice* NoticeView::Build(GameObject* screens, const std::string& name, int lift) {
    // With lift 0 the strip sits SpaceL above the navigation bar. Lift 1 adds 112 + SpaceS, which
    // leaves a gap of SpaceS between two strips.
    const float fromBottom = Theme::NavBarHeight + Theme::SpaceL +
                             static_cast<float>(lift) * (kNoticeHeight + Theme::SpaceS);
    Image* box = UiBuilder::Panel(
        screens, name, Placement::At({0.5f, 0}, {kNoticeWidth, kNoticeHeight}, {0, fromBottom}),
        Theme::Ink, kNoticeHeight / 2);
    CanvasGroup* group = UiBuilder::Group(box->GetGameObject());
    // The strip stays an active object and is hidden by its alpha alone. As it never takes input,
    // touches reach the screen beneath it.
    group->SetAlpha(0);
    group->SetInteractable(false);
    group->SetBlocksRaycasts(false);
    auto* notice = box->GetGameObject()->AddComponent<ReplayNotice>();
    notice->container = group;
    notice->message = UiBuilder::Label(
        box->GetGameObject(), "message", Placement::Fill({Theme::SpaceL, Theme::SpaceL, 0, 0}), "",
        {Theme::BoldFont(), Theme::LabelSize, Theme::OnAccent, TextAnchor::MiddleCenter});
    return notice;
}

}  // namespace tessera
