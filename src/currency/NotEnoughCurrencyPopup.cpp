/*
 * Fills a popup from the currency settings it is opened with and, if a reward ad is enabled for
 * that currency, lets the player watch one for a gift. Each valid showing sets the texts, names
 * the shortfall and decides whether the ad is offered. While it is offered, a subscription reveals
 * the button once an ad has loaded. A press hands the ads manager two callbacks, one for closing
 * and one for the payout, and then hides the popup, so the payout works from its own copy of the
 * settings.
 */
#include "currency/NotEnoughCurrencyPopup.h"

#include "ads/MobileAdsManager.h"
#include "currency/CurrencyManager.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Log.h"
#include "engine/ui/Text.h"
#include "ui/PopupManager.h"

namespace tessera {

namespace {
using AdLoadedHandler = Delegate<void()>;

// Without an ads manager there is simply no reward to offer.
MobileAdsManager* Ads() {
    return MobileAdsManager::Exists() ? MobileAdsManager::Instance() : nullptr;
}

bool RewardAdLoaded() {
    MobileAdsManager* ads = Ads();
    return ads && ads->RewardAdState() == AdState::Loaded;
}

void SetText(const WeakHandle<Text>& text, const std::string& value) {
    if (Text* target = text.Get()) {
        target->SetText(value);
    }
}

void SetShown(const WeakHandle<GameObject>& object, bool shown) {
    if (GameObject* target = object.Get()) {
        target->SetActive(shown);
    }
}

// Replaces the first "{0}" only, whose length is the 3 below: "{0} more" with 7 becomes "7 more".
// Words without it come back unchanged.
std::string ReplaceAmount(std::string words, int amount) {
    if (const std::size_t at = words.find("{0}"); at != std::string::npos) {
        words.replace(at, 3, std::to_string(amount));
    }
    return words;
}

// The amount the ad network reports is ignored: the currency's settings decide the reward.
void Grant(const CurrencySettings& settings) {
    if (CurrencyManager::Exists()) {
        CurrencyManager::Instance()->Give(settings.rewardCurrencyId, settings.rewardAmount);
    }
    if (settings.showRewardAdGrantedPopup && PopupManager::Exists()) {
        PopupManager::Instance()->Show(
            settings.rewardAdGrantedPopupId,
            PopupData{settings.rewardAdGrantedPopupTitle, settings.rewardAdGrantedPopupMessage});
    }
}
}  // namespace

void NotEnoughCurrencyPopup::OnShowing(const std::optional<PopupData>& inData) {
    Popup::OnShowing(inData);
    // The pointer form of std::any_cast gives null when the element holds another type, so a wrong
    // opening is reported below instead of throwing.
    const CurrencySettings* settings =
        inData && !inData->empty() ? std::any_cast<CurrencySettings>(&inData->front()) : nullptr;
    if (!settings) {
        // Clears what an earlier showing left, so that neither KeptSettings nor a payout uses
        // another currency's reward.
        settings_.reset();
        Log::Error("[NotEnoughCurrencyPopup] The popup was opened without a currency's settings.");
        return;
    }
    settings_ = *settings;
    SetText(titleText, settings->popupTitleText);
    SetText(messageText, settings->popupMessageText);
    SetText(rewardAdButtonText, settings->rewardButtonText);
    ShowShortfall(*settings, *inData);

    MobileAdsManager* ads = Ads();
    // An offer does not need a loaded ad. The container is shown at once, the button only when an
    // ad is ready, and the subscription covers an ad that loads while the popup is open.
    const bool offered = settings->popupHasRewardAdButton && ads && ads->AreRewardAdsEnabled();
    SetShown(buttonsContainer, offered);
    SetShown(rewardAdButton, offered && RewardAdLoaded());
    ListenForRewardAd(offered);
}

void NotEnoughCurrencyPopup::ShowShortfall(const CurrencySettings& settings,
                                           const PopupData& inData) {
    Text* text = shortfallText.Get();
    if (!text) {
        return;
    }
    const int* given = inData.size() > 1 ? std::any_cast<int>(&inData[1]) : nullptr;
    const int missing = given ? *given : 0;
    // Zero, a negative number or no number at all gives no words, 1 picks the singular text and
    // anything larger the general one. Empty words also hide the text's object below.
    const std::string words = missing <= 0   ? std::string()
                              : missing == 1 ? settings.popupShortfallOneText
                                             : settings.popupShortfallText;
    text->SetText(ReplaceAmount(words, missing));
    text->GetGameObject()->SetActive(!words.empty());
}

void NotEnoughCurrencyPopup::ListenForRewardAd(bool listen) {
    if (!listen) {
        // Drops the subscription of an earlier showing, which would otherwise reveal the button
        // for a currency that offers no ad.
        rewardAdLoaded_.Reset();
        return;
    }
    MobileAdsManager* ads = Ads();
    // The popup serves many showings, so a subscription that is still active is kept rather than
    // made again.
    if (ads && !rewardAdLoaded_.Active()) {
        rewardAdLoaded_ = ads->OnRewardAdLoaded.Subscribe(
            AdLoadedHandler::Bind<&NotEnoughCurrencyPopup::OnRewardAdLoaded>(this));
    }
}

void NotEnoughCurrencyPopup::OnRewardAdLoaded() {
    SetShown(rewardAdButton, true);
}

void NotEnoughCurrencyPopup::OnRewardAdButtonClick() {
    // Checked again at the click, since the ad's state may have changed after the button was
    // shown. Passing it also guarantees that Ads() is not null below.
    if (!RewardAdLoaded()) {
        SetShown(rewardAdButton, false);
        Log::Error(
            "[NotEnoughCurrencyPopup] The reward button was clicked but there is no ad loaded to "
            "show.");
        return;
    }
    // The reward belongs to the showing whose button was pressed: the ad pays out after this
    // popup has closed, and a later showing for another currency must not redirect it.
    const WeakHandle<NotEnoughCurrencyPopup> self(this);
    Ads()->ShowRewardAd(
        [self] {
            // The handle gives null if the popup has been destroyed before the ad closes.
            if (NotEnoughCurrencyPopup* popup = self.Get()) {
                popup->OnRewardAdClosed();
            }
        },
        [granted = settings_](const std::string& /*rewardId*/, double /*rewardAmount*/) {
            if (granted) {
                Grant(*granted);
            }
        });
    Hide(false);
}

void NotEnoughCurrencyPopup::OnRewardAdClosed() {
    SetShown(rewardAdButton, false);
}

}  // namespace tessera
