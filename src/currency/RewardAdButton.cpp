/*
 * Shows or hides a reward offer according to the ad state and a currency's balance, and pays a
 * fixed amount when the ad grants its reward. Starting hides the offer and, if reward ads are
 * enabled, evaluates it once and subscribes to loaded ads, balance changes and presses. Both kinds
 * of event lead to the same refresh, which reads the current state afresh. The payout goes through
 * the currency manager, whose announcement triggers that refresh again.
 */
#include "currency/RewardAdButton.h"

#include "ads/MobileAdsManager.h"
#include "core/SettingsReader.h"
#include "currency/CurrencyManager.h"
#include "engine/runtime/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "ui/PopupManager.h"

namespace tessera {

namespace {
using LoadedHandler = Delegate<void()>;
using ChangeHandler = Delegate<void(const std::string&)>;
using PressHandler = Delegate<void()>;
}  // namespace

void RewardAdButton::Settings::Read(const nlohmann::json& json) {
    const SettingsReader reader(json, kSettingsFile);
    reader.Read("currencyId", currencyId);
    reader.Read("amountToReward", amountToReward);
    reader.Read("showOnlyWhenCurrencyIsLow", showOnlyWhenCurrencyIsLow);
    reader.Read("currencyShowTheshold", currencyShowTheshold);
    reader.Read("showRewardGrantedPopup", showRewardGrantedPopup);
    reader.Read("rewardGrantedPopupId", rewardGrantedPopupId);
    reader.Read("rewardGrantedPopupTitle", rewardGrantedPopupTitle);
    reader.Read("rewardGrantedPopupMessage", rewardGrantedPopupMessage);
}

void RewardAdButton::OnStart() {
    // Hidden before the check below, so that the offer stays hidden when it returns early; nothing
    // is subscribed then, and no later event can show it.
    SetShown(false);
    if (!MobileAdsManager::Exists() || !MobileAdsManager::Instance()->AreRewardAdsEnabled()) {
        return;
    }
    Refresh();
    rewardAdLoaded_ = MobileAdsManager::Instance()->OnRewardAdLoaded.Subscribe(
        LoadedHandler::Bind<&RewardAdButton::Refresh>(this));
    if (CurrencyManager::Exists()) {
        currencyChanged_ = CurrencyManager::Instance()->OnCurrencyChanged.Subscribe(
            ChangeHandler::Bind<&RewardAdButton::OnCurrencyChanged>(this));
    }
    if (auto* button = GetComponent<Button>()) {
        pressed_ = button->OnClick.Subscribe(PressHandler::Bind<&RewardAdButton::OnPress>(this));
    }
}

void RewardAdButton::Refresh() {
    // Both conditions are worked out anew on each call, so it does not matter which event led
    // here.
    const bool loaded = MobileAdsManager::Exists() &&
                        MobileAdsManager::Instance()->RewardAdState() == AdState::Loaded;
    // Without the low-balance setting this is true at any balance. With it the limit is inclusive:
    // at a threshold of 5 a balance of 5 shows the offer and 6 hides it. If there is no currency
    // manager, the balance counts as not low.
    const bool low =
        !settings.showOnlyWhenCurrencyIsLow ||
        (CurrencyManager::Exists() && CurrencyManager::Instance()->GetAmount(settings.currencyId) <=
                                          settings.currencyShowTheshold);
    SetShown(loaded && low);
}

void RewardAdButton::SetShown(bool shown) {
    if (GameObject* container = uiContainer.Get()) {
        container->SetActive(shown);
    }
}

void RewardAdButton::OnCurrencyChanged(const std::string& changedId) {
    if (changedId == settings.currencyId) {
        Refresh();
    }
}

// Whether the ad starts or not, the button stays hidden until the next refresh finds one loaded.
void RewardAdButton::OnPress() {
    SetShown(false);
    if (!MobileAdsManager::Exists()) {
        return;
    }
    // The ads manager keeps the grant callback for the run; the button may be gone by the time
    // a late reward arrives.
    const WeakHandle<RewardAdButton> self(this);
    // The first callback, which the not-enough popup uses to learn of the ad's closing, stays
    // empty because the offer is already hidden. Only the payout matters here.
    MobileAdsManager::Instance()->ShowRewardAd({}, [self](const std::string&, double) {
        if (RewardAdButton* button = self.Get()) {
            button->Grant();
        }
    });
}

// The amount the ad network reports is ignored: the button's own amount is the reward.
void RewardAdButton::Grant() {
    if (CurrencyManager::Exists()) {
        // Give announces the change, so OnCurrencyChanged may refresh the offer before the
        // confirmation popup opens.
        CurrencyManager::Instance()->Give(settings.currencyId, settings.amountToReward);
    }
    if (settings.showRewardGrantedPopup && PopupManager::Exists()) {
        PopupManager::Instance()->Show(
            settings.rewardGrantedPopupId,
            PopupData{settings.rewardGrantedPopupTitle, settings.rewardGrantedPopupMessage});
    }
}

}  // namespace tessera
