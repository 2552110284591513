#pragma once

#include <string>

#include "core/EventManager.h"
#include "engine/runtime/Callback.h"
#include "engine/runtime/Subscription.h"
#include "engine/runtime/WeakHandle.h"
#include "levels/RegionColored.h"
#include "share/ShareResult.h"
#include "ui/Screen.h"

namespace tessera {

class CanvasGroup;
class ColorList;
class GameObject;
class LevelData;
class PictureArea;
class ShareManager;
class Text;
class Texture2D;

// The colouring screen. It follows the loading of the started picture, hands every tap on the
// picture to the game manager with the palette's colour, plays the feedback sounds, runs the
// hint, and switches to the level-complete view with the awards once the picture is finished,
// where the picture can be shared or saved to the device.
class GameScreen : public Screen {
public:
    static constexpr const char* InstagramMissingMessage = "Instagram is not installed";
    static constexpr const char* TwitterMissingMessage = "Twitter is not installed";
    static constexpr const char* NotSharedMessage = "The picture could not be shared";
    static constexpr const char* SavedMessage = "Picture saved to device!";
    static constexpr const char* NotSavedMessage = "The picture could not be saved";
    static constexpr const char* StoragePermissionName = "Storage";
    static constexpr float LevelCompleteFadeDuration = 0.5f;
    static constexpr float NotificationFadeDuration = 0.35f;
    static constexpr float NotificationSeconds = 3.0f;
    static constexpr const char* PaintModeOnMessage = "Paint mode: drag across the picture";
    static constexpr const char* PaintModeOffMessage = "Paint mode off";
    // One press of + or - zooms by this factor.
    static constexpr float KeyZoomFactor = 1.25f;
    // A held arrow key pans this fraction of the screen's height per second.
    static constexpr float KeyPanScreensPerSecond = 0.75f;

    // Scene settings.
    WeakHandle<PictureArea> pictureArea;
    WeakHandle<ColorList> colorList;
    WeakHandle<GameObject> levelLoadingIndicator;
    // The controls of play (palette, hint button) and the level-complete view.
    WeakHandle<CanvasGroup> gameplayUI;
    WeakHandle<CanvasGroup> levelCompleteUI;
    WeakHandle<GameObject> awardedHintTextContainer;
    WeakHandle<GameObject> awardedCoinsTextContainer;
    WeakHandle<Text> awardedCoinsAmountText;
    // Shown only when the phone's share plug-in is there.
    WeakHandle<GameObject> shareButtonsContainer;
    WeakHandle<CanvasGroup> notificationContainer;
    WeakHandle<Text> notificationText;
    // Shows where the blank regions are; offered once few are left, or when the player holds
    // the hint button.
    WeakHandle<GameObject> findButton;
    // On the level-complete view, while the finished picture has a replay.
    WeakHandle<GameObject> replayButton;
    // The replay button was pressed, for the finished picture.
    Callback<LevelData&> OnReplayChosen;
    // Shown while paint mode is on.
    WeakHandle<GameObject> paintModeMark;
    int findRegionsThreshold = 5;
    float findPulseSeconds = 4;

    void Initialize() override;

    // Spends a hint to bring a small blank region of the selected colour into view and mark it;
    // a hint still marking one costs nothing.
    void OnHintButtonClicked();
    // Zooms out to the whole picture and makes its blank regions pulse; spends nothing.
    void OnFindButtonClicked();
    // The player asks where the rest is: the find control is offered from now on, and runs.
    void OnHintButtonLongPressed();
    void OnReplayButtonClicked();
    // Each asks for an image of the current picture and hands it on once it is drawn.
    void OnInstagramButtonClicked();
    void OnTwitterButtonClicked();
    void OnShareOtherButtonClicked();
    void OnSaveToDevice();
    // Fades the message in and, three seconds later, out again.
    void ShowNotification(const std::string& message);
    // Paint mode on or off, with its mark and a word about it.
    void TogglePaintMode();

protected:
    // The keyboard of play: + and - zoom, the arrows pan, H is the hint, [ ] and 1-9 choose a
    // colour, Space toggles paint mode.
    void OnUpdate() override;

private:
    void OnLevelLoading(const std::string& eventId, const EventData& data);
    void OnLevelLoadFinished(const std::string& eventId, const EventData& data);
    void OnPixelClicked(int x, int y);
    void ShowRegionColored(const RegionColored& colored);
    void OnColorSelected(int colorIndex);
    void ShowGameplay();
    void ShowLevelComplete(const RegionColored::Awards& awards);
    Routine HideNotificationLater();
    void RefreshFindButton();
    using ImageUse = void (GameScreen::*)(const Texture2D*);
    void RequestShareImage(ImageUse use);
    void ShareToInstagram(const Texture2D* image);
    void ShareToTwitter(const Texture2D* image);
    using AppShare = ShareResult (ShareManager::*)(const Texture2D&);
    void ShareToApp(const Texture2D* image, AppShare share, const char* missingMessage);
    void ShareToOther(const Texture2D* image);
    void SaveToDevice(const Texture2D* image);
    void OnSaved(bool saved);

    bool TakesKeys() const;
    void ZoomKeys();
    void PanKeys();
    void ColorKeys();

    std::vector<Subscription> levelEvents_;
    bool findRequested_ = false;
};

}  // namespace tessera
