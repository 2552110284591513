#pragma once

#include <string>

#include "core/EventManager.h"
#include "engine/runtime/WeakHandle.h"
#include "ui/Screen.h"

namespace tessera {

class CanvasGroup;
class ColorList;
class GameObject;
class PictureArea;
class Text;

// The colouring screen. It follows the loading of the started picture, hands every tap on the
// picture to the game manager with the palette's colour, plays the feedback sounds, runs the
// hint, and switches to the level-complete view with the awards once the picture is finished.
class GameScreen : public Screen {
public:
    static constexpr float LevelCompleteFadeDuration = 0.5f;
    static constexpr float NotificationFadeDuration = 0.35f;
    static constexpr float NotificationSeconds = 3.0f;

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

    void Initialize() override;

    // Spends a hint to bring the smallest blank region of the selected colour into view.
    void OnHintButtonClicked();
    // Fades the message in and, three seconds later, out again.
    void ShowNotification(const std::string& message);

protected:
    void OnDestroy() override;

private:
    void OnLevelLoading(const std::string& eventId, const EventData& data);
    void OnLevelLoadFinished(const std::string& eventId, const EventData& data);
    void OnPixelClicked(int x, int y);
    void OnColorSelected(int colorIndex);
    void ShowGameplay();
    void ShowLevelComplete(bool hintsAwarded, bool coinsAwarded);
    Routine HideNotificationLater();

    bool registeredEvents_ = false;
};

}  // namespace tessera
