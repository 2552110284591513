/*
 * Joins the picture, the colour list and the game manager during play. A loading event clears the
 * views and a successful finish fills them. A tap goes to the game manager with the list's
 * selected colour, and a region it reports as coloured is passed on to the picture, the list, the
 * find button and the sound. When the picture is complete the gameplay controls fade out, which
 * also shuts off the keys. Sharing and saving first request an image and then use it in a
 * callback.
 */
#include "screens/GameScreen.h"

#include <algorithm>
#include <optional>

#include "core/GameEventManager.h"
#include "currency/CurrencyManager.h"
#include "engine/native/NativePlugin.h"
#include "engine/runtime/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Display.h"
#include "engine/ui/Input.h"
#include "engine/ui/Text.h"
#include "levels/GameManager.h"
#include "picture/PictureArea.h"
#include "picture/PictureScrollArea.h"
#include "replay/ReplayRecorder.h"
#include "screens/ColorList.h"
#include "share/PermissionsPopup.h"
#include "share/ScreenshotManager.h"
#include "share/ShareManager.h"
#include "sound/SoundManager.h"
#include "ui/PopupManager.h"
#include "ui/ScreenManager.h"
#include "ui/UIAnimation.h"

namespace tessera {

namespace {
const std::string kRegionColoredSound = "region-colored";
const std::string kLevelCompletedSound = "level-completed";
const std::string kHintUsedSound = "hint-used";
const std::string kHints = "hints";

LevelData* ActiveLevel() {
    GameManager* gameManager = GameManager::Instance();
    return gameManager ? gameManager->ActiveLevelData() : nullptr;
}

void PlaySound(const std::string& id) {
    if (SoundManager* sound = SoundManager::Instance()) {
        sound->Play(id);
    }
}

void SetShown(const WeakHandle<GameObject>& object, bool shown) {
    if (GameObject* target = object.Get()) {
        target->SetActive(shown);
    }
}

// Switches at once, for a level shown anew, where FadeGroup takes its time. Without raycasts an
// invisible group lets taps through to what lies under it.
void SetGroup(CanvasGroup* group, bool on) {
    if (!group) {
        return;
    }
    // A fade still running from the last level-complete view would undo this.
    if (UIAnimation* fade =
            UIAnimation::GetAnimation(group->GetGameObject(), UIAnimationType::Alpha)) {
        fade->Stop();
    }
    group->SetAlpha(on ? 1.0f : 0.0f);
    group->SetInteractable(on);
    group->SetBlocksRaycasts(on);
}

void FadeGroup(CanvasGroup* group, bool on) {
    if (!group) {
        return;
    }
    if (UIAnimation* fade =
            UIAnimation::Alpha(group, on ? 1.0f : 0.0f, GameScreen::LevelCompleteFadeDuration)) {
        fade->style = UIAnimationStyle::EaseOut;
        fade->Play();
    }
    // Taps are switched at once and not at the end of the fade, so no button of the outgoing view
    // works while it is still visible. TakesKeys reads the same flag, so the keys stop as well.
    group->SetInteractable(on);
    group->SetBlocksRaycasts(on);
}

void FadeNotification(CanvasGroup* group, float to) {
    if (!group) {
        return;
    }
    if (UIAnimation* fade = UIAnimation::Alpha(group, to, GameScreen::NotificationFadeDuration)) {
        fade->Play();
    }
}
}  // namespace

void GameScreen::Initialize() {
    Screen::Initialize();
    if (GameEventManager* events = GameEventManager::Instance()) {
        levelEvents_ =
            events->Subscribe({{GameEventManager::LevelLoadingEvent,
                                EventHandler::Bind<&GameScreen::OnLevelLoading>(this)},
                               {GameEventManager::LevelLoadFinishedEvent,
                                EventHandler::Bind<&GameScreen::OnLevelLoadFinished>(this)}});
    }
    if (PictureArea* area = pictureArea.Get()) {
        area->Initialize();
        area->OnPixelClicked = Delegate<void(int, int)>::Bind<&GameScreen::OnPixelClicked>(this);
    }
    if (ColorList* colors = colorList.Get()) {
        colors->Initialize();
        colors->OnColorSelected = Delegate<void(int)>::Bind<&GameScreen::OnColorSelected>(this);
    }
    // Both views are made active here, whatever state the scene left them in, and from then on
    // shown or hidden through alpha and input alone.
    for (CanvasGroup* group : {gameplayUI.Get(), levelCompleteUI.Get()}) {
        if (group) {
            group->GetGameObject()->SetActive(true);
        }
    }
    SetShown(shareButtonsContainer, NativePlugin::IsPluginAvailable());
    SetShown(paintModeMark, pictureArea && pictureArea->PaintMode());
}

void GameScreen::OnLevelLoading(const std::string& /*eventId*/, const EventData& /*data*/) {
    SetShown(levelLoadingIndicator, true);
    if (PictureArea* area = pictureArea.Get()) {
        area->Clear();
    }
    if (ColorList* colors = colorList.Get()) {
        colors->Clear();
    }
    // Lowered before the refresh, which reads it, so a long press in the last picture does not
    // carry over to this one.
    findRequested_ = false;
    RefreshFindButton();
    ShowGameplay();
}

void GameScreen::OnLevelLoadFinished(const std::string& /*eventId*/, const EventData& data) {
    SetShown(levelLoadingIndicator, false);
    // The payload's first value must be a bool. No payload, another type and false all count as a
    // failed load: the indicator goes, but the views are not filled.
    const bool* success = data.empty() ? nullptr : std::any_cast<bool>(&data[0]);
    if (!success || !*success) {
        return;
    }
    if (PictureArea* area = pictureArea.Get()) {
        area->Setup(0);
    }
    if (ColorList* colors = colorList.Get()) {
        colors->Setup(0);
    }
    // A level already loaded is shown again without a loading step.
    findRequested_ = false;
    // Comes after the list's Setup, since the number of regions left is read from the list.
    RefreshFindButton();
    ShowGameplay();
}

void GameScreen::ShowGameplay() {
    SetGroup(gameplayUI.Get(), true);
    SetGroup(levelCompleteUI.Get(), false);
}

void GameScreen::OnColorSelected(int colorIndex) {
    if (PictureArea* area = pictureArea.Get()) {
        area->SetSelectedRegion(colorIndex);
    }
}

void GameScreen::OnPixelClicked(int x, int y) {
    GameManager* gameManager = GameManager::Instance();
    const ColorList* colors = colorList.Get();
    if (!gameManager || !gameManager->ActiveLevelData() || !colors) {
        return;
    }
    // Whether the tap colours a region is the game manager's decision; without a result nothing
    // changes here and no sound plays.
    if (const std::optional<RegionColored> colored =
            gameManager->ColorRegionAt(x, y, colors->SelectedColorIndex)) {
        ShowRegionColored(*colored);
    }
}

void GameScreen::ShowRegionColored(const RegionColored& colored) {
    if (PictureArea* area = pictureArea.Get()) {
        area->NotifyRegionColored(colored.regionId);
    }
    // The list must count the region before RefreshFindButton asks it how many are left.
    if (ColorList* colors = colorList.Get()) {
        colors->NotifyRegionColored(colored.colorIndex);
    }
    RefreshFindButton();
    if (colored.completed) {
        ShowLevelComplete(colored.awards);
        PlaySound(kLevelCompletedSound);
    } else {
        PlaySound(kRegionColoredSound);
    }
}

void GameScreen::ShowLevelComplete(const RegionColored::Awards& awards) {
    LevelData* level = ActiveLevel();
    if (!level) {
        return;
    }
    if (PictureArea* area = pictureArea.Get()) {
        area->NotifyLevelCompleted();
    }
    ReplayRecorder* recorder = ReplayRecorder::Instance();
    SetShown(replayButton, recorder && recorder->HasReplay(*level));
    SetShown(awardedHintTextContainer, awards.hints);
    SetShown(awardedCoinsTextContainer, awards.coins);
    if (Text* amount = awardedCoinsAmountText.Get(); amount && awards.coins) {
        amount->SetText(std::to_string(level->coinsToAward));
    }
    FadeGroup(gameplayUI.Get(), false);
    FadeGroup(levelCompleteUI.Get(), true);
}

// A hint still marking its region for the selected colour is shown already: pressing again
// costs nothing.
void GameScreen::OnHintButtonClicked() {
    LevelData* level = ActiveLevel();
    ColorList* colors = colorList.Get();
    PictureArea* area = pictureArea.Get();
    if (!level || !colors || !area) {
        return;
    }
    const int colorIndex = colors->SelectedColorIndex;
    // An index into the level file's regions, or -1 when there is none to show.
    const int region = area->HintRegion(colorIndex);
    if (region == -1 || area->ShowsHintFor(colorIndex)) {
        return;
    }
    CurrencyManager* currency = CurrencyManager::Instance();
    // Spending comes after all the other checks, so a hint is paid for only when there is a region
    // to show.
    if (!currency || !currency->TrySpend(kHints, 1)) {
        return;
    }
    area->ShowHint(level->LevelFileData()->regions[region]);
    PlaySound(kHintUsedSound);
}

void GameScreen::OnReplayButtonClicked() {
    if (LevelData* level = ActiveLevel()) {
        OnReplayChosen(*level);
    }
}

void GameScreen::OnFindButtonClicked() {
    PictureArea* area = pictureArea.Get();
    if (ActiveLevel() && area) {
        area->ShowRegionsLeft(findPulseSeconds);
    }
}

void GameScreen::OnHintButtonLongPressed() {
    if (!ActiveLevel()) {
        return;
    }
    // Stays up until the next level is loaded, so the find button, once asked for, remains while
    // any region is left.
    findRequested_ = true;
    RefreshFindButton();
    OnFindButtonClicked();
}

void GameScreen::RefreshFindButton() {
    const ColorList* colors = colorList.Get();
    const int left = ActiveLevel() && colors ? colors->RegionsLeft() : 0;
    // With a threshold of 5, 12 regions left hide the button unless a long press asked for it; 5
    // show it unasked, and 0 hide it in any case. No active level counts as 0.
    SetShown(findButton, left > 0 && (findRequested_ || left <= findRegionsThreshold));
}

// Keys act only on the picture being played: not on another screen, under a popup or an overlay
// that took the keyboard, or once the level-complete view has taken over.
bool GameScreen::TakesKeys() const {
    const CanvasGroup* gameplay = gameplayUI.Get();
    if (!ActiveLevel() || (gameplay && !gameplay->Interactable()) || Input::KeyboardTaken()) {
        return false;
    }
    // A missing screen or popup manager does not block the keys; its check is passed over.
    if (ScreenManager::Exists() && ScreenManager::Instance()->CurrentScreenId() != Id()) {
        return false;
    }
    return !PopupManager::Exists() || PopupManager::Instance()->ActivePopups().empty();
}

void GameScreen::OnUpdate() {
    if (!TakesKeys()) {
        return;
    }
    ZoomKeys();
    PanKeys();
    ColorKeys();
    if (Input::GetKeyDown(KeyCode::H)) {
        OnHintButtonClicked();
    }
    if (Input::GetKeyDown(KeyCode::Space)) {
        TogglePaintMode();
    }
}

void GameScreen::ZoomKeys() {
    PictureArea* area = pictureArea.Get();
    PictureScrollArea* scroll = area ? area->pictureScrollArea.Get() : nullptr;
    if (!scroll) {
        return;
    }
    // GetKeyDown gives one step per press. The two factors are inverse: with 1.25, plus and then
    // minus multiply by 1.25 and 0.8, which gives 1 again.
    if (Input::GetKeyDown(KeyCode::Plus)) {
        scroll->ZoomAboutCentre(KeyZoomFactor);
    }
    if (Input::GetKeyDown(KeyCode::Minus)) {
        scroll->ZoomAboutCentre(1.0f / KeyZoomFactor);
    }
}

// An arrow shows more of the picture on its side, so the picture moves the other way.
void GameScreen::PanKeys() {
    PictureArea* area = pictureArea.Get();
    PictureScrollArea* scroll = area ? area->pictureScrollArea.Get() : nullptr;
    if (!scroll) {
        return;
    }
    // GetKey holds while the key is down, and opposite arrows cancel out. Right gives x = -1: the
    // picture moves left and more of its right side shows.
    Vector2 direction;
    direction.x += Input::GetKey(KeyCode::Left) ? 1.0f : 0.0f;
    direction.x -= Input::GetKey(KeyCode::Right) ? 1.0f : 0.0f;
    direction.y -= Input::GetKey(KeyCode::Up) ? 1.0f : 0.0f;
    direction.y += Input::GetKey(KeyCode::Down) ? 1.0f : 0.0f;
    if (direction != Vector2{}) {
        // Speed is measured in screen heights on both axes, and DeltaTime makes it independent of
        // the frame rate: at 1 height per second, a height of 1000 and a frame of 0.02 s, one
        // arrow moves the picture by 20.
        const float speed = KeyPanScreensPerSecond * static_cast<float>(Display::Height());
        scroll->PanBy(direction * (speed * Time::DeltaTime()));
    }
}

void GameScreen::ColorKeys() {
    ColorList* colors = colorList.Get();
    if (!colors) {
        return;
    }
    int wanted = colors->SelectedColorIndex;
    // The brackets stop at the first and last colour instead of wrapping round.
    if (Input::GetKeyDown(KeyCode::LeftBracket)) {
        wanted = std::max(0, wanted - 1);
    }
    if (Input::GetKeyDown(KeyCode::RightBracket)) {
        wanted = std::min(colors->ItemCount() - 1, wanted + 1);
    }
    // Relies on the key codes running on from Alpha1: the 5 key is digit 4 and asks for index 4.
    // Checked last, so a digit wins over a bracket pressed in the same frame.
    for (int digit = 0; digit < 9; ++digit) {
        if (Input::GetKeyDown(static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha1) + digit))) {
            wanted = digit;
        }
    }
    colors->Select(wanted);
}

void GameScreen::TogglePaintMode() {
    if (PictureArea* area = pictureArea.Get()) {
        area->SetPaintMode(!area->PaintMode());
        // The mode is read back from the area, so the mark and the message show the state it
        // really took.
        SetShown(paintModeMark, area->PaintMode());
        ShowNotification(area->PaintMode() ? PaintModeOnMessage : PaintModeOffMessage);
    }
}

void GameScreen::ShowNotification(const std::string& message) {
    if (Text* text = notificationText.Get()) {
        text->SetText(message);
    }
    FadeNotification(notificationContainer.Get(), 1.0f);
    StartRoutine(HideNotificationLater());
}

Routine GameScreen::HideNotificationLater() {
    co_await WaitForSeconds{NotificationSeconds};
    FadeNotification(notificationContainer.Get(), 0.0f);
}

// The share and save buttons differ only in the method they name; RequestShareImage gets the image
// and calls that method with it.
void GameScreen::OnInstagramButtonClicked() {
    RequestShareImage(&GameScreen::ShareToInstagram);
}

void GameScreen::OnTwitterButtonClicked() {
    RequestShareImage(&GameScreen::ShareToTwitter);
}

void GameScreen::OnShareOtherButtonClicked() {
    RequestShareImage(&GameScreen::ShareToOther);
}

void GameScreen::OnSaveToDevice() {
    RequestShareImage(&GameScreen::SaveToDevice);
}

// The image arrives at the end of the frame, when the screen may be gone; it is destroyed as
// soon as its use is done.
void GameScreen::RequestShareImage(ImageUse use) {
    LevelData* level = ActiveLevel();
    ScreenshotManager* screenshots = ScreenshotManager::Instance();
    if (!level || !screenshots) {
        return;
    }
    // The method given as `use` gets a bare pointer, valid only during the call and null when
    // there is no image.
    WeakHandle<GameScreen> self(this);
    screenshots->GetShareableTexture(level, [self, use](std::unique_ptr<Texture2D> image) {
        if (GameScreen* screen = self.Get()) {
            (screen->*use)(image.get());
        }
    });
}

// Without an image (the capture logged why) a share has nothing to send; the player hears of
// it as of any other share that did not happen.
void GameScreen::ShareToInstagram(const Texture2D* image) {
    ShareToApp(image, &ShareManager::ShareToInstagram, InstagramMissingMessage);
}

void GameScreen::ShareToTwitter(const Texture2D* image) {
    ShareToApp(image, &ShareManager::ShareToTwitter, TwitterMissingMessage);
}

void GameScreen::ShareToApp(const Texture2D* image, AppShare share, const char* missingMessage) {
    ShareManager* manager = ShareManager::Instance();
    // No image or no manager counts as NotShared, so the player gets the general message. A result
    // that is neither of the two below stays silent.
    const ShareResult result =
        image && manager ? (manager->*share)(*image) : ShareResult::NotShared;
    if (result == ShareResult::AppNotInstalled) {
        ShowNotification(missingMessage);
    } else if (result == ShareResult::NotShared) {
        ShowNotification(NotSharedMessage);
    }
}

void GameScreen::ShareToOther(const Texture2D* image) {
    ShareManager* share = ShareManager::Instance();
    if (!image || !share || !share->ShareToOther(*image)) {
        ShowNotification(NotSharedMessage);
    }
}

void GameScreen::SaveToDevice(const Texture2D* image) {
    ShareManager* share = ShareManager::Instance();
    LevelData* level = ActiveLevel();
    if (!image || !share) {
        // Sent through OnSaved, so that a missing image or manager is reported in the same way as
        // a save that failed.
        OnSaved(false);
        return;
    }
    // The outcome comes back through OnSaved. The level is looked up anew because the image
    // arrives later than the press, and the id is left empty when there is none.
    share->SaveImageToPhotos(*image, ShareManager::SavedCallback::Bind<&GameScreen::OnSaved>(this),
                             level ? level->Id() : std::string());
}

// Only a missing permission sends the player to the settings; any other failure would not be
// mended there.
void GameScreen::OnSaved(bool saved) {
    if (saved) {
        ShowNotification(SavedMessage);
        return;
    }
    // The permission is asked about only after a failure, to choose between a plain message and
    // the popup.
    if (NativePlugin::HasStoragePermission()) {
        ShowNotification(NotSavedMessage);
        return;
    }
    if (PopupManager* popups = PopupManager::Instance()) {
        popups->Show(PermissionsPopup::Id, PopupData{std::string(StoragePermissionName)});
    }
}

}  // namespace tessera
