#pragma once

#include <string>

namespace tessera {

// What a failed spend of one currency does: whether it opens the not-enough popup, what the
// popup says, and whether it offers a reward ad and what that ad grants. The popup receives a
// copy of the record as its only in-data element.
struct CurrencySettings {
    bool showNotEnoughCurrencyPopup = false;
    std::string notEnoughCurrencyPopupId;
    std::string popupTitleText;
    std::string popupMessageText;
    bool popupHasRewardAdButton = false;
    std::string rewardButtonText;
    std::string rewardCurrencyId;
    int rewardAmount = 0;
    bool showRewardAdGrantedPopup = false;
    std::string rewardAdGrantedPopupId;
    std::string rewardAdGrantedPopupTitle;
    std::string rewardAdGrantedPopupMessage;
};

}  // namespace tessera
