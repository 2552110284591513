/*
 * Builds the settings popup: two labelled switches in a column, and two buttons below. Build takes
 * the frame from PopupBuilder, puts the SettingsPopup component on its root and stores the two
 * toggles in it. Each row comes from BuildSettingRow, which leaves the switch itself to
 * BuildSwitch. The toggles get their parts and colours here but no on or off value.
 */
#include "app/views/SettingsPopupView.h"

#include "app/kit/ButtonBuilder.h"
#include "app/kit/PopupBuilder.h"
#include "app/kit/Theme.h"
#include "app/kit/UiBuilder.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "sound/CreditsPopup.h"
#include "sound/SettingsPopup.h"
#include "ui/PopupManager.h"
#include "ui/ToggleSliderHandle.h"

namespace tessera {

namespace {
constexpr Vector2 kPanelSize{880, 620};
constexpr float kRowHeight = 128;
constexpr Vector2 kTrackSize{176, 96};
constexpr float kKnobInset = 10;
constexpr float kSlideSeconds = 0.18f;
constexpr Color kTrackOff = Color::FromBytes(206, 210, 219);

// A rounded switch: the track takes the taps and turns to the accent when on, and the white
// knob slides between its two ends.
ToggleSlider* BuildSwitch(GameObject* row, const std::string& name) {
    // A corner radius of half the height, 48 of 96, makes both ends full half circles.
    Image* track = UiBuilder::Panel(row, name, Placement::At({1, 0.5f}, kTrackSize), kTrackOff,
                                    kTrackSize.y / 2);
    track->SetRaycastTarget(true);
    GameObject* trackObject = track->GetGameObject();
    // The knob's centre travels between the two round ends of the track.
    RectTransform* slideArea = UiBuilder::Element(
        trackObject, "slide_area", Placement::Center({kTrackSize.x - kTrackSize.y, kTrackSize.y}));
    // The knob is 96 - 2 * 10 = 76 across. Its centre moves within an area 176 - 96 = 80 wide, so
    // at most 40 from the middle; its edge then reaches 40 + 38 = 78 of the track's 88, leaving
    // the same inset of 10 at the ends as above and below.
    const float knob = kTrackSize.y - 2 * kKnobInset;
    Image* handle = UiBuilder::Panel(trackObject, "knob", Placement::Center({knob, knob}),
                                     Theme::Surface, knob / 2);
    handle->GetGameObject()->AddComponent<ToggleSliderHandle>();

    auto* toggle = trackObject->AddComponent<ToggleSlider>();
    toggle->handle = handle->GetRectTransform();
    toggle->handleSlideArea = slideArea;
    toggle->handleAnimSpeed = kSlideSeconds;
    toggle->handleColorGraphic = track;
    toggle->handleOnColor = Theme::Accent;
    // The same colour the track was created with, so a new switch already looks off.
    toggle->handleOffColor = kTrackOff;
    return toggle;
}

ToggleSlider* BuildSettingRow(GameObject* list, const std::string& name, const std::string& label) {
    GameObject* row =
        UiBuilder::Element(list, name + "_row", Placement::Sized({0, kRowHeight}))->GetGameObject();
    UiBuilder::LayoutSize(row, {-1, kRowHeight}, {1, -1});
    // The right padding keeps the switch's 176 and a gap free, so a long label cannot run under
    // it.
    UiBuilder::Label(row, "label", Placement::Fill({0, kTrackSize.x + Theme::SpaceM, 0, 0}), label,
                     {Theme::RegularFont(), Theme::BodySize, Theme::Ink, TextAnchor::MiddleLeft});
    return BuildSwitch(row, name + "_toggle");
}
}  // namespace

SettingsPopup* SettingsPopupView::Build(GameObject* popupsRoot) {
    PopupParts parts = PopupBuilder::Build(popupsRoot, kPopupId, kPanelSize, "Settings");
    auto* popup = parts.root->AddComponent<SettingsPopup>();

    GameObject* list =
        UiBuilder::Column(parts.body->GetGameObject(), "settings", Placement::Fill(), Theme::SpaceS,
                          {Theme::SpaceS, Theme::SpaceS, 0, 0}, TextAnchor::MiddleCenter)
            ->GetGameObject();
    popup->musicToggle = BuildSettingRow(list, "music", "Music");
    popup->soundToggle = BuildSettingRow(list, "sound", "Sound effects");

    ButtonParts credits =
        PopupBuilder::AddButton(parts, "credits_button", "Credits", Theme::SecondaryButton());
    // Captures nothing and looks the manager up at the click; when there is none, the click does
    // nothing. This popup is not hidden first.
    credits.button->OnClick += [] {
        if (PopupManager::Exists()) {
            PopupManager::Instance()->Show(CreditsPopup::Id);
        }
    };
    ButtonParts done =
        PopupBuilder::AddButton(parts, "done_button", "Done", Theme::PrimaryButton());
    // The pointer is captured by value because the local variable ends with Build, while the
    // handler stays.
    done.button->OnClick += [popup] { popup->Hide(false); };

    PopupBuilder::Register(*popup, parts, kPopupId);
    return popup;
}

}  // namespace tessera
