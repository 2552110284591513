#pragma once

#include <optional>
#include <string>

#include "currency/CurrencySettings.h"
#include "engine/runtime/Subscription.h"
#include "engine/runtime/WeakHandle.h"
#include "ui/Popup.h"

namespace tessera {

class GameObject;
class Text;

// Tells the player that a balance is too small, in the words configured for that currency, and
// can offer a reward ad that grants currency. One popup serves every currency: it is opened with
// the currency's settings as its first in-data element and, as its second, how much was missing,
// which it names in the currency's words.
class NotEnoughCurrencyPopup : public Popup {
public:
    // Scene settings.
    WeakHandle<Text> titleText;
    WeakHandle<Text> messageText;
    // Hidden when the opening gave no missing amount or the currency has no words for it.
    WeakHandle<Text> shortfallText;
    WeakHandle<Text> rewardAdButtonText;
    WeakHandle<GameObject> rewardAdButton;
    // The row of buttons, shown only when the reward is offered.
    WeakHandle<GameObject> buttonsContainer;

    void OnShowing(const std::optional<PopupData>& inData) override;
    // Bound to the reward button.
    void OnRewardAdButtonClick();

    // The settings of the last showing, kept after the popup closes.
    const std::optional<CurrencySettings>& KeptSettings() const { return settings_; }

private:
    void ShowShortfall(const CurrencySettings& settings, const PopupData& inData);
    void ListenForRewardAd(bool listen);
    void OnRewardAdLoaded();
    void OnRewardAdClosed();

    std::optional<CurrencySettings> settings_;
    Subscription rewardAdLoaded_;
};

}  // namespace tessera
