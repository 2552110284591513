#pragma once

#include <string>

namespace tessera {

// What a failed spend of one currency does: whether it opens the not-enough popup, what the
// popup says, and whether it offers a reward ad and what that ad grants. The popup receives a
// copy of the record as its first in-data element, and the amount that was missing as its
// second.
struct CurrencySettings {
    bool showNotEnoughCurrencyPopup = false;
    std::string notEnoughCurrencyPopupId;
    std::string popupTitleText;
    std::string popupMessageText;
    // How much is missing, beside the message: "{0}" stands for the amount, and the second text
    // is for a single one. Empty: the popup does not say.
    std::string popupShortfallText;
    std::string popupShortfallOneText;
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
