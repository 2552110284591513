#pragma once

#include <string>

#include <nlohmann/json.hpp>

namespace tessera {

class RewardAdButton;

// The colouring screen's offer of hints for a reward ad, from settings/RewardAdButtonSettings:
// which currency it grants and how much, when it shows, and its confirmation popup.
struct RewardAdButtonSettings {
    std::string currencyId = "hints";
    int amountToReward = 3;
    bool showOnlyWhenCurrencyIsLow = true;
    int currencyShowTheshold = 1;
    bool showRewardGrantedPopup = true;
    std::string rewardGrantedPopupId = "reward_granted";
    std::string rewardGrantedPopupTitle;
    std::string rewardGrantedPopupMessage;

    void Read(const nlohmann::json& json);
    void ApplyTo(RewardAdButton& button) const;
};

}  // namespace tessera
