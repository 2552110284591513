/*
 * Moves the reward ad button's settings from JSON into this struct with Read, and from there onto
 * a live button with ApplyTo. The two are separate, so one set of values can be applied to several
 * buttons, and a button can be given the declared defaults by skipping Read.
 */
#include "app/RewardAdButtonSettings.h"

#include "core/SettingsReader.h"
#include "currency/RewardAdButton.h"

namespace tessera {

// The keys are string literals that match the field names letter for letter; renaming a field
// leaves the key in the settings as it was.
void RewardAdButtonSettings::Read(const nlohmann::json& json) {
    const SettingsReader reader(json, "settings/RewardAdButtonSettings");
    reader.Read("currencyId", currencyId);
    reader.Read("amountToReward", amountToReward);
    reader.Read("showOnlyWhenCurrencyIsLow", showOnlyWhenCurrencyIsLow);
    reader.Read("currencyShowTheshold", currencyShowTheshold);
    reader.Read("showRewardGrantedPopup", showRewardGrantedPopup);
    reader.Read("rewardGrantedPopupId", rewardGrantedPopupId);
    reader.Read("rewardGrantedPopupTitle", rewardGrantedPopupTitle);
    reader.Read("rewardGrantedPopupMessage", rewardGrantedPopupMessage);
}

void RewardAdButtonSettings::ApplyTo(RewardAdButton& button) const {
    button.currencyId = currencyId;
    button.amountToReward = amountToReward;
    button.showOnlyWhenCurrencyIsLow = showOnlyWhenCurrencyIsLow;
    button.currencyShowTheshold = currencyShowTheshold;
    button.showRewardGrantedPopup = showRewardGrantedPopup;
    button.rewardGrantedPopupId = rewardGrantedPopupId;
    button.rewardGrantedPopupTitle = rewardGrantedPopupTitle;
    button.rewardGrantedPopupMessage = rewardGrantedPopupMessage;
}

}  // namespace tessera
