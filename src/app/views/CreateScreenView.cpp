/*
 * Builds the screen on which a player makes a picture from an image, as three panels filling the
 * same area: choosing a file, setting the detail with a preview, and the progress of the making.
 * Build creates the CreateScreen and its job first, because each panel builder stores its changing
 * parts in that component. From then on control runs through the component: buttons call its
 * methods, and it has the pointers to the texts, images and panels it needs to update. Labels
 * created with an empty text are the ones handed over this way.
 */
#include "app/views/CreateScreenView.h"

#include <string>

#include "app/kit/ButtonBuilder.h"
#include "app/kit/ScreenBuilder.h"
#include "app/kit/ScrollViewBuilder.h"
#include "app/kit/Theme.h"
#include "app/kit/UiBuilder.h"
#include "create/OwnPictureJob.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/FileChooser.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "screens/CreateScreen.h"
#include "ui/ProgressBar.h"

namespace tessera {

namespace {
constexpr float kHeadingHeight = 96;
constexpr float kFolderHeight = 64;
constexpr float kRowHeight = 120;
constexpr float kHintHeight = 96;
constexpr float kPreviewSide = 760;
constexpr float kControlHeight = 128;
constexpr float kStepperSide = 128;
constexpr float kSizeButtonWidth = 220;
constexpr float kControlLabelWidth = 260;
constexpr float kActionWidth = 440;
constexpr float kTrackWidth = 880;
constexpr float kTrackHeight = 44;
constexpr float kMessageHeight = 120;

// The captions and kSizes are matched by index, so both must keep the same order and length, and
// the loop in BuildRegionSizes has to run over that length.
const char* const kCaptions[] = {"Small", "Medium", "Large"};
constexpr OwnPictureDetail::RegionSize kSizes[] = {OwnPictureDetail::RegionSize::Small,
                                                   OwnPictureDetail::RegionSize::Medium,
                                                   OwnPictureDetail::RegionSize::Large};

// The style is taken by value, so only the copy changes colour and the theme's own style is
// untouched.
TextStyle Muted(TextStyle style) {
    style.color = Theme::InkMuted;
    return style;
}

// Each panel gets the same side margins and full height, so two panels shown together would lie on
// top of each other.
GameObject* Panel(GameObject* screen, const std::string& name) {
    return UiBuilder::Element(screen, name, Placement::Fill({Theme::SpaceL, Theme::SpaceL, 0, 0}))
        ->GetGameObject();
}

// Makes one row of the file list. The chooser receives this function as makeRow, so its signature
// has to fit that member; the button is returned without a click handler.
Button* FileRow(RectTransform& content, FileChooser::RowKind kind, const std::string& name) {
    // The parent row counts as a folder too, so it gets the folder colours; the two texts below
    // single it out again.
    const bool folder = kind != FileChooser::RowKind::File;
    ButtonStyle style = folder ? Theme::SecondaryButton() : Theme::PrimaryButton();
    style.radius = Theme::RadiusS;
    // Files keep the rest of the primary style but swap its fill and content colours, which sets
    // them apart from folders.
    if (!folder) {
        style.fill = Theme::Surface;
        style.content = Theme::Ink;
    }
    // A folder "Pictures" is labelled "Pictures /" and its object is called "folder_Pictures"; a
    // file "cat.png" keeps its name as the label and becomes "file_cat.png". The parent row
    // ignores the name passed in.
    const std::string label = kind == FileChooser::RowKind::Parent ? "Up one folder"
                              : folder                             ? name + " /"
                                                                   : name;
    // The prefixes keep object names apart: a folder that is itself called "up_one_folder" becomes
    // "folder_up_one_folder".
    const std::string rowName = kind == FileChooser::RowKind::Parent ? "up_one_folder"
                                : folder                             ? "folder_" + name
                                                                     : "file_" + name;
    ButtonParts parts = ButtonBuilder::Labelled(content.GetGameObject(), rowName,
                                                Placement::Sized({0, kRowHeight}), label, style);
    parts.label->SetAlignment(TextAnchor::MiddleLeft);
    UiBuilder::LayoutSize(parts.background->GetGameObject(), {-1, kRowHeight});
    return parts.button;
}

void BuildChoosePanel(CreateScreen* create, GameObject* screen) {
    GameObject* panel = Panel(screen, "choose");
    create->choosePanel = panel;
    UiBuilder::Label(panel, "title", Placement::Top(kHeadingHeight, Theme::SpaceM),
                     "Make a picture from your image", Theme::Heading());
    Text* folder = UiBuilder::Label(panel, "folder",
                                    Placement::Top(kFolderHeight, Theme::SpaceM + kHeadingHeight),
                                    "", Muted(Theme::Caption()));
    folder->SetAlignment(TextAnchor::MiddleLeft);
    create->folderText = folder;
    // The heading starts one SpaceM down and the folder line follows it directly; a second SpaceM
    // separates them from the list, which so begins at 160 plus two SpaceM.
    const float listTop = Theme::SpaceM * 2 + kHeadingHeight + kFolderHeight;
    // The last inset keeps the bottom 96 free for the hint, so the rows do not run beneath it.
    ScrollViewParts list = ScrollViewBuilder::VerticalList(
        panel, "files", Placement::Fill({0, 0, listTop, kHintHeight}), Theme::SpaceS, {});
    auto* chooser = panel->AddComponent<FileChooser>();
    chooser->content = list.content;
    chooser->makeRow = FileRow;
    create->chooser = chooser;
    UiBuilder::Label(panel, "hint", Placement::Bottom(kHintHeight),
                     "PNG or JPEG. You can also drop an image on the window.",
                     Muted(Theme::Caption()));
}

// The name of a row of controls, in a column of its own so the rows' controls line up.
void AddControlLabel(GameObject* row, const char* caption) {
    const Vector2 size{kControlLabelWidth, kControlHeight};
    Text* label = UiBuilder::Label(row, "label", Placement::Sized(size), caption, Theme::Body());
    label->SetAlignment(TextAnchor::MiddleLeft);
    UiBuilder::LayoutSize(label->GetGameObject(), size);
}

// Builds the row with the minus button, the count and the plus button. The caller passes the row's
// distance from the panel's top, as it does for the region sizes.
void BuildColorStepper(CreateScreen* create, GameObject* panel, float top) {
    auto* row = UiBuilder::Row(panel, "colors", Placement::Top(kControlHeight, top), Theme::SpaceM);
    GameObject* object = row->GetGameObject();
    AddControlLabel(object, "Colours");
    const Vector2 side{kStepperSide, kStepperSide};
    ButtonParts less = ButtonBuilder::Labelled(object, "fewer", Placement::Sized(side), "-",
                                               Theme::SecondaryButton());
    // Controls in a row state their size twice, once for their own rectangle and once for the
    // row's layout. Change both together.
    UiBuilder::LayoutSize(less.background->GetGameObject(), side);
    // The button sends only a step and checks no limit, so the range of the count is up to
    // ChangeColors.
    less.button->OnClick += [create] { create->ChangeColors(-1); };
    Text* count = UiBuilder::Label(object, "count", Placement::Sized({140, kControlHeight}), "",
                                   Theme::Heading());
    UiBuilder::LayoutSize(count->GetGameObject(), {140, kControlHeight});
    create->colorsText = count;
    ButtonParts more = ButtonBuilder::Labelled(object, "more", Placement::Sized(side), "+",
                                               Theme::SecondaryButton());
    UiBuilder::LayoutSize(more.background->GetGameObject(), side);
    more.button->OnClick += [create] { create->ChangeColors(1); };
}

void BuildRegionSizes(CreateScreen* create, GameObject* panel, float top) {
    auto* row =
        UiBuilder::Row(panel, "region_size", Placement::Top(kControlHeight, top), Theme::SpaceS);
    GameObject* object = row->GetGameObject();
    AddControlLabel(object, "Regions");
    for (int i = 0; i < 3; ++i) {
        const Vector2 size{kSizeButtonWidth, kControlHeight};
        ButtonParts button = ButtonBuilder::Labelled(object, kCaptions[i], Placement::Sized(size),
                                                     kCaptions[i], Theme::SecondaryButton());
        UiBuilder::LayoutSize(button.background->GetGameObject(), size);
        // A copy made in each pass and captured by value, because the handler runs long after the
        // loop and its counter are gone.
        const OwnPictureDetail::RegionSize regionSize = kSizes[i];
        button.button->OnClick += [create, regionSize] { create->SetRegionSize(regionSize); };
        // Keeps each size with its button's background, so the screen can recolour the chosen one.
        create->regionSizeButtons.emplace_back(regionSize, button.background);
    }
    create->selectedColor = Theme::AccentSoft;
    // The same fill the buttons were built with, so a button that loses the selection looks as it
    // did at first.
    create->normalColor = Theme::SecondaryButton().fill;
}

// Stacks the preview, the two rows of controls and the message downwards by means of a running
// offset, and sets the actions at the bottom.
void BuildDetailPanel(CreateScreen* create, GameObject* screen) {
    GameObject* panel = Panel(screen, "detail");
    create->detailPanel = panel;
    Text* file = UiBuilder::Label(panel, "file", Placement::Top(kHeadingHeight, Theme::SpaceM), "",
                                  Theme::Heading());
    create->fileText = file;
    // With m for SpaceM and s for SpaceS, the preview starts at 2m + 96, the colours at 3m + 856,
    // the region sizes at 3m + s + 984 and the message at 3m + 2s + 1112. A block put in between
    // must add its height and gap to top.
    float top = Theme::SpaceM * 2 + kHeadingHeight;
    // The anchor is the middle of the panel's top edge and y grows upwards, hence the minus sign.
    Image* frame = UiBuilder::Card(
        panel, "preview", Placement::At({0.5f, 1}, {kPreviewSide, kPreviewSide}, {0, -top}));
    auto* preview = UiBuilder::Element(frame->GetGameObject(), "image",
                                       Placement::Center({kPreviewSide, kPreviewSide}))
                        ->GetGameObject()
                        ->AddComponent<RawImage>();
    // The picture is only for looking at, so it takes no pointer input.
    preview->SetRaycastTarget(false);
    create->previewImage = preview;
    // Lies over the image in the same frame. The screen gets the text to change its words and the
    // object to show or hide it whole.
    Text* pending = UiBuilder::Label(frame->GetGameObject(), "pending", Placement::Fill(), "",
                                     Muted(Theme::Body()));
    create->previewPendingText = pending;
    create->previewPending = pending->GetGameObject();
    top += kPreviewSide + Theme::SpaceM;
    BuildColorStepper(create, panel, top);
    top += kControlHeight + Theme::SpaceS;
    BuildRegionSizes(create, panel, top);
    top += kControlHeight + Theme::SpaceS;
    Text* message = UiBuilder::Label(panel, "message", Placement::Top(kMessageHeight, top), "",
                                     Theme::Caption());
    message->SetColor(Theme::DifficultyHard);
    create->messageText = message;

    // Anchored to the bottom instead of following top, so the buttons stay in place when the
    // blocks above change height.
    auto* actions = UiBuilder::Row(
        panel, "actions", Placement::Bottom(Theme::ButtonHeight, Theme::SpaceM), Theme::SpaceM);
    const Vector2 size{kActionWidth, Theme::ButtonHeight};
    ButtonParts back =
        ButtonBuilder::Labelled(actions->GetGameObject(), "choose_another", Placement::Sized(size),
                                "Choose another", Theme::SecondaryButton());
    UiBuilder::LayoutSize(back.background->GetGameObject(), size);
    back.button->OnClick += [create] { create->ChooseAgain(); };
    ButtonParts make =
        ButtonBuilder::Labelled(actions->GetGameObject(), "make", Placement::Sized(size),
                                "Make picture", Theme::PrimaryButton());
    UiBuilder::LayoutSize(make.background->GetGameObject(), size);
    make.button->OnClick += [create] { create->MakePicture(); };
    // A canvas group acts on the background and its label together, so the screen can dim or block
    // the whole button through one component.
    create->makeButton = make.background->GetGameObject()->AddComponent<CanvasGroup>();
}

void BuildProgressPanel(CreateScreen* create, GameObject* screen) {
    GameObject* panel = Panel(screen, "progress");
    create->progressPanel = panel;
    create->stageText =
        UiBuilder::Label(panel, "stage", Placement::Center({kTrackWidth, kHeadingHeight}, {0, 120}),
                         "", Theme::Heading());
    // The corner radius is half the height, 22 of 44, which gives the track fully round ends.
    Image* track = UiBuilder::Panel(panel, "track", Placement::Center({kTrackWidth, kTrackHeight}),
                                    Theme::SurfaceMuted, kTrackHeight / 2);
    // Anchored at the middle of the track's left edge and created as wide as it is high, so it
    // begins as a circle.
    Image* fill = UiBuilder::Panel(track->GetGameObject(), "fill",
                                   Placement::At({0, 0.5f}, {kTrackHeight, kTrackHeight}),
                                   Theme::Accent, kTrackHeight / 2);
    auto* bar = track->GetGameObject()->AddComponent<ProgressBar>();
    bar->barFillArea = track->GetGameObject()->GetComponent<RectTransform>();
    bar->bar = fill->GetGameObject()->GetComponent<RectTransform>();
    // Below 44 the fill would be narrower than its two round ends of 22 each.
    bar->minSize = kTrackHeight;
    create->progressBar = bar;
    const Vector2 size{kActionWidth, Theme::ButtonHeight};
    // Stands alone in the panel and not in a row, so it needs no layout size.
    ButtonParts cancel = ButtonBuilder::Labelled(
        panel, "cancel", Placement::Center(size, {0, -200}), "Cancel", Theme::SecondaryButton());
    cancel.button->OnClick += [create] { create->CancelMaking(); };
}
}  // namespace

CreateScreen* CreateScreenView::Build(GameObject* host) {
    auto* create = ScreenBuilder::SubScreen<CreateScreen>(host, "create");
    GameObject* screen = create->GetGameObject();
    // The job is a component of the screen's own object, so the two share one lifetime.
    create->job = screen->AddComponent<OwnPictureJob>();
    BuildChoosePanel(create, screen);
    BuildDetailPanel(create, screen);
    BuildProgressPanel(create, screen);
    return create;
}

}  // namespace tessera
