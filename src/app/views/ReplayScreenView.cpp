/*
 * Builds the replay screen and connects it to the places that can start or export a replay. The
 * picture, top bar and play-again button are created under the screen, and their handlers call
 * straight into ReplayScreen. The result notice is a child of the screens root instead, so it does
 * not depend on the replay screen being shown. Replays chosen in the popup or the game screen go
 * to Play, while exports go to ReplayExporter, whose result comes back through OnExported.
 */
#include "app/views/ReplayScreenView.h"

#include <filesystem>

#include "app/kit/ButtonBuilder.h"
#include "app/kit/Icons.h"
#include "app/kit/ScreenBuilder.h"
#include "app/kit/Theme.h"
#include "app/kit/UiBuilder.h"
#include "app/views/NoticeView.h"
#include "engine/ui/Button.h"
#include "engine/ui/CachedLayer.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "levels/LevelData.h"
#include "picture/PictureCreator.h"
#include "replay/ReplayExporter.h"
#include "replay/ReplayNotice.h"
#include "replay/ReplayScreen.h"
#include "screens/GameScreen.h"
#include "screens/SelectLevelPopup.h"

namespace tessera {

namespace {
constexpr float kPlayAgainWidth = 520;
// Under the picture, room for the play-again button.
constexpr float kPictureBottom = Theme::ButtonHeight + 2 * Theme::SpaceL;

void BuildTopBar(GameObject* screen, ReplayScreen& replay) {
    GameObject* bar =
        UiBuilder::Element(screen, "top_bar", Placement::Top(Theme::TopBarHeight))->GetGameObject();
    const Vector2 button{Theme::IconButtonSize, Theme::IconButtonSize};
    ButtonParts back = ButtonBuilder::IconOnly(
        bar, "stop_button", Placement::At({0, 0.5f}, button, {Theme::SpaceL, 0}),
        Icons::BackArrow(static_cast<int>(Theme::IconSize)), Theme::IconButton());
    // The handler is bound to the screen itself, so the back button ends the replay through Stop
    // and leaves any change of screen to it.
    back.button->OnClick += Delegate<void()>::Bind<&ReplayScreen::Stop>(&replay);
    UiBuilder::Label(bar, "title", Placement::Fill(), "Replay",
                     {Theme::BoldFont(), Theme::TitleSize, Theme::Ink, TextAnchor::MiddleCenter});
}

void BuildPicture(GameObject* screen, ReplayScreen& replay) {
    // The frame ends ButtonHeight + 2 * SpaceL above the bottom edge. The button starts SpaceL up,
    // so it has an equal margin above and below.
    RectTransform* frame = UiBuilder::Element(
        screen, "picture_frame",
        Placement::Fill({Theme::SpaceL, Theme::SpaceL, Theme::TopBarHeight, kPictureBottom}));
    GameObject* frameObject = frame->GetGameObject();
    // As on the colouring screen: an opaque, cached layer repaints only what a step changes.
    auto* background = frameObject->AddComponent<Image>();
    // The layer is declared opaque below, so this background has to cover the whole frame with a
    // solid colour.
    background->SetColor(Theme::PictureBackground);
    background->SetRaycastTarget(false);
    frameObject->AddComponent<CachedLayer>()->SetOpaque(true);
    // The size of 1 by 1 is only a starting value. The screen gets the frame as well as the
    // creator, so the picture can be fitted to it.
    RectTransform* picture =
        UiBuilder::Element(frameObject, "picture_creator", Placement::Center({1, 1}));
    replay.pictureFrame = frame;
    replay.pictureCreator = picture->GetGameObject()->AddComponent<PictureCreator>();
}

void BuildPlayAgainButton(GameObject* screen, ReplayScreen& replay) {
    ButtonParts again = ButtonBuilder::Labelled(
        screen, "play_again_button",
        Placement::At({0.5f, 0}, {kPlayAgainWidth, Theme::ButtonHeight}, {0, Theme::SpaceL}),
        "Play again", Theme::PrimaryButton());
    again.button->OnClick += Delegate<void()>::Bind<&ReplayScreen::PlayAgain>(&replay);
    GameObject* button = again.background->GetGameObject();
    // Hidden from the start, since there is nothing to play again until a replay has ended.
    button->SetActive(false);
    replay.playAgainButton = button;
}
}  // namespace

ReplayScreen* ReplayScreenView::Build(const SceneRoots& roots, SelectLevelPopup& choice,
                                      GameScreen& game) {
    auto* replay = ScreenBuilder::Screen<ReplayScreen>(roots.screens, ReplayScreen::ScreenId);
    GameObject* screen = replay->GetGameObject();
    BuildPicture(screen, *replay);
    BuildTopBar(screen, *replay);
    BuildPlayAgainButton(screen, *replay);
    ReplayNotice* notice = NoticeView::Build(roots.screens, "replay_notice");

    // These handlers keep a plain pointer, so the replay screen must live as long as the popup and
    // the game screen can raise their events.
    choice.OnReplayChosen += [replay](LevelData& level) { replay->Play(level); };
    game.OnReplayChosen += [replay](LevelData& level) { replay->Play(level); };
    choice.OnExportChosen += [](LevelData& level) {
        if (ReplayExporter* exporter = ReplayExporter::Instance()) {
            exporter->Export(level);
        }
    };
    // This subscription is made once, during Build, so the exporter must already exist here for
    // its results to be announced. The export action above looks it up anew each time.
    if (ReplayExporter* exporter = ReplayExporter::Instance()) {
        exporter->OnExported += [notice](const std::filesystem::path& file) {
            // An empty path means that no file was saved.
            notice->Show(file.empty() ? ReplayExporter::NotSavedMessage
                                      : ReplayExporter::SavedMessage);
        };
    }
    return replay;
}

}  // namespace tessera
