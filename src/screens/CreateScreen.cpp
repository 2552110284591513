/*
 * Takes an image from choice to playable picture through three panels. A change of file or detail
 * goes through DetailChanged, which only marks the preview as wanted and stops the running build.
 * FollowBuilds, called each frame and when a picture is asked for, does the rest: it shows a
 * finished build, starts the wanted one when none runs, and hands the current build to the job
 * once making was asked for. The job reports back through its events, and those choose the next
 * panel.
 */
#include "screens/CreateScreen.h"

#include <algorithm>

#include "create/OwnPictureJob.h"
#include "create/OwnPicturePreview.h"
#include "engine/render/Texture2D.h"
#include "engine/runtime/Application.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Log.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/FileChooser.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "levels/GameManager.h"
#include "ui/ProgressBar.h"

namespace tessera {

namespace {
constexpr const char* kPreparingCaption = "Preparing the preview";
constexpr const char* kNoPreviewCaption = "No preview";
constexpr float kUnmakeableAlpha = 0.4f;

void SetText(const WeakHandle<Text>& text, const std::string& value) {
    if (Text* t = text.Get()) {
        t->SetText(value);
    }
}
}  // namespace

void CreateScreen::Initialize() {
    Screen::Initialize();
    if (FileChooser* files = chooser.Get()) {
        files->OnFileChosen += [this](const std::filesystem::path& file) { ChooseFile(file); };
        files->OnFolderOpened +=
            [this](const std::filesystem::path& folder) { SetText(folderText, folder.string()); };
        // Opened after the handlers above are added, so an event raised by this first opening is
        // not missed.
        files->Open(FileChooser::StartFolder());
    }
    if (OwnPictureJob* making = job.Get()) {
        making->OnProgress +=
            [this](CreateStage stage, float progress) { OnProgress(stage, progress); };
        making->OnFinished += [this](LevelData* level) { OnFinished(level); };
        making->OnFailed += [this](const std::string& message) { OnFailed(message); };
        making->OnCancelled += [this] { OnCancelled(); };
    }
    fileDropped_ = Application::OnFileDropped().Subscribe(
        Callback<const std::filesystem::path&>::Handler::Bind<&CreateScreen::OnFileDropped>(this));
    ShowPanel(Panel::Choose);
}

void CreateScreen::OnShowing() {
    if (FileChooser* files = chooser.Get()) {
        files->Reread();
    }
}

bool CreateScreen::OnBackKey() {
    switch (panel_) {
        case Panel::Detail:
            ChooseAgain();
            return true;
        case Panel::Progress:
            CancelMaking();
            return true;
        case Panel::Choose:
            return false;
    }
    return false;
}

void CreateScreen::OnFileDropped(const std::filesystem::path& file) {
    // Refused before showTab is called, so a drop during the making does not pull the player over
    // to this tab.
    if (panel_ == Panel::Progress) {
        Log::Info("[OwnPictures] Ignoring " + file.string() + ": a picture is being made");
        return;
    }
    if (showTab) {
        showTab();
    }
    ChooseFile(file);
}

void CreateScreen::OnDestroy() {
    StopPreview();
    preview_.reset();
    Screen::OnDestroy();
}

// The rest of the screen decides by panel_, not by which object is active, so it is set even when
// a panel is missing from the scene.
void CreateScreen::ShowPanel(Panel panel) {
    panel_ = panel;
    const std::pair<WeakHandle<GameObject>*, Panel> panels[] = {{&choosePanel, Panel::Choose},
                                                                {&detailPanel, Panel::Detail},
                                                                {&progressPanel, Panel::Progress}};
    for (const auto& [object, which] : panels) {
        if (GameObject* o = object->Get()) {
            o->SetActive(which == panel);
        }
    }
}

void CreateScreen::ShowMessage(const std::string& message) {
    SetText(messageText, message);
}

void CreateScreen::SetMakeable(bool makeable) {
    if (CanvasGroup* group = makeButton.Get()) {
        group->SetAlpha(makeable ? 1.0f : kUnmakeableAlpha);
        group->SetInteractable(makeable);
        group->SetBlocksRaycasts(makeable);
    }
}

void CreateScreen::ChooseFile(const std::filesystem::path& image) {
    if (panel_ == Panel::Progress) {
        return;
    }
    // A file chosen again is read again: it may have been edited since.
    previewDecoded_.reset();
    // A build still running may be of the previous file. With this flag down, FollowBuilds does
    // not take its decoded image for the new one.
    previewOfChoice_ = false;
    image_ = image;
    SetText(fileText, image.filename().string());
    ShowMessage("");
    SetMakeable(true);
    ShowPanel(Panel::Detail);
    DetailChanged();
}

void CreateScreen::ChangeColors(int delta) {
    detail_.colors = std::clamp(detail_.colors + delta, OwnPictureDetail::kMinColors,
                                OwnPictureDetail::kMaxColors);
    DetailChanged();
}

void CreateScreen::SetRegionSize(OwnPictureDetail::RegionSize size) {
    detail_.regionSize = size;
    DetailChanged();
}

// Updates the controls and marks the preview out of date without starting a build. That is left to
// FollowBuilds, so several changes within one frame cost one build.
void CreateScreen::DetailChanged() {
    SetText(colorsText, std::to_string(detail_.colors));
    for (const auto& [size, surface] : regionSizeButtons) {
        if (Image* image = surface.Get()) {
            image->SetColor(size == detail_.regionSize ? selectedColor : normalColor);
        }
    }
    previewWanted_ = true;
    previewShown_ = false;
    StopPreview();
    SetText(previewPendingText, kPreparingCaption);
    if (GameObject* pending = previewPending.Get()) {
        pending->SetActive(true);
    }
}

// A build stopped before its end is no preview: the detail wants another.
void CreateScreen::StopPreview() {
    if (preview_ && !preview_->IsDone()) {
        preview_->Stop();
        previewWanted_ = true;
    }
}

// One build runs at a time; a change made while it runs stops it and starts the next one when it
// has ended, so pressing "+" five times builds two previews, not five.
void CreateScreen::StartPreview() {
    // Lowered before the build starts: from here on a raised flag means this build is no longer
    // the one wanted.
    previewWanted_ = false;
    previewOfChoice_ = true;
    preview_ = std::make_shared<OwnPicturePreview>(image_, detail_, previewDecoded_);
    preview_->StartThread();
}

// Needs a build that has ended, which FollowBuilds makes sure of. A failed build counts as shown
// too, so its message is set once and not every frame.
void CreateScreen::ShowPreview() {
    const OwnPicturePreview& done = *preview_;
    previewShown_ = true;
    // The build can fail at one detail and not at another: Large regions may leave no area.
    SetMakeable(done.Error().empty());
    if (!done.Error().empty()) {
        Log::Error("[OwnPictures] Cannot preview " + image_.string() + ": " + done.Error());
        ShowMessage("This file cannot be made into a picture: " + done.Error() + ".");
        SetText(previewPendingText, kNoPreviewCaption);
        return;
    }
    ShowMessage("");
    if (!previewTexture_ || previewTexture_->Width() != done.Width() ||
        previewTexture_->Height() != done.Height()) {
        previewTexture_ = std::make_shared<Texture2D>(done.Width(), done.Height(),
                                                      TextureFormat::RGBA32, "own_preview");
    }
    previewTexture_->SetPixels(done.Pixels());
    previewTexture_->Apply();
    if (RawImage* image = previewImage.Get()) {
        image->SetTexture(previewTexture_);
        // Fitted into its frame with the image's own proportions.
        RectTransform* rect = image->GetGameObject()->GetComponent<RectTransform>();
        if (RectTransform* frame = rect->ParentRect()) {
            const Vector2 room = frame->Size();
            // The smaller ratio lets both sides fit: 800 by 400 in a frame of 400 by 400 gives
            // min(0.5, 1) = 0.5, so 400 by 200.
            const float scale = std::min(room.x / static_cast<float>(done.Width()),
                                         room.y / static_cast<float>(done.Height()));
            rect->SetSizeDelta({static_cast<float>(done.Width()) * scale,
                                static_cast<float>(done.Height()) * scale});
        }
    }
    if (GameObject* pending = previewPending.Get()) {
        pending->SetActive(false);
    }
}

void CreateScreen::FollowBuilds() {
    const bool done = preview_ && preview_->IsDone();
    // Taken before StartPreview below can replace the build that holds it. A stopped build will do
    // as well, if it got as far as reading the file.
    if (done && previewOfChoice_ && preview_->DecodedImage()) {
        previewDecoded_ = preview_->DecodedImage();
    }
    // Drawn when its panel shows: a texture changed behind the progress panel would cost a frame
    // while the picture is made.
    if (done && !previewWanted_ && !previewShown_ && panel_ == Panel::Detail) {
        ShowPreview();
    }
    // A build told to stop still counts as running until it ends, so the wanted one may have to
    // wait for a later frame.
    const bool building = preview_ && !preview_->IsDone();
    // Nothing is started behind the file list, and behind the progress panel only for a picture
    // already asked for.
    if (previewWanted_ && !building && (panel_ == Panel::Detail || makeWanted_)) {
        StartPreview();
    }
    // With previewWanted_ down, preview_ matches the detail. StartPreview just above may have
    // lowered it, so a build can be started and handed to the job in one call.
    if (makeWanted_ && !previewWanted_ && preview_) {
        StartMaking();
    }
}

void CreateScreen::OnUpdate() {
    FollowBuilds();
}

void CreateScreen::MakePicture() {
    OwnPictureJob* making = job.Get();
    // makeWanted_ covers the time before the job runs, so a second press while a build is awaited
    // does nothing.
    if (!making || image_.empty() || making->IsRunning() || makeWanted_) {
        return;
    }
    makeWanted_ = true;
    SetText(stageText, CreateStageCaption(CreateStage::Reading));
    if (ProgressBar* bar = progressBar.Get()) {
        bar->SetProgress(0);
    }
    ShowPanel(Panel::Progress);
    FollowBuilds();
}

// The picture made is the preview's build: shown, it is only saved; still running, it is waited
// for.
void CreateScreen::StartMaking() {
    // Lowered first, so that FollowBuilds does not start the job again and CancelMaking turns to
    // the job from now on.
    makeWanted_ = false;
    OwnPictureJob* making = job.Get();
    if (!making || !making->Start(preview_)) {
        ShowPanel(Panel::Detail);
    }
}

void CreateScreen::CancelMaking() {
    // While a build is still awaited the job has not been started, so clearing the flag is enough.
    // Once it runs, the change of panel is left to its events.
    if (makeWanted_) {
        makeWanted_ = false;
        ShowPanel(Panel::Detail);
        return;
    }
    if (OwnPictureJob* making = job.Get()) {
        making->Cancel();
    }
}

void CreateScreen::ChooseAgain() {
    StopPreview();
    ShowPanel(Panel::Choose);
}

void CreateScreen::OnProgress(CreateStage stage, float progress) {
    SetText(stageText, CreateStageCaption(stage));
    if (ProgressBar* bar = progressBar.Get()) {
        bar->SetProgress(progress);
    }
}

void CreateScreen::OnFinished(LevelData* level) {
    // Set back before the level starts, so that the tab shows the file list when the player
    // returns to it.
    ShowPanel(Panel::Choose);
    if (GameManager* game = GameManager::Instance()) {
        game->StartLevel(level);
    }
}

void CreateScreen::OnFailed(const std::string& message) {
    ShowPanel(Panel::Detail);
    ShowMessage(message);
}

void CreateScreen::OnCancelled() {
    // The job stopped the preview's build with it, unless the build had ended.
    if (preview_ && (!preview_->IsDone() || preview_->Built().stopped)) {
        // FollowBuilds then starts the build over once the stopped one has ended. A build that
        // ended unstopped stays usable and is not repeated.
        previewWanted_ = true;
    }
    ShowPanel(Panel::Detail);
}

}  // namespace tessera
