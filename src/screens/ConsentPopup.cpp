/*
 * Either answer hides the popup first, then reports 1 for personalised or 0 for non-personalised
 * ads, provided an ads manager exists.
 */
#include "screens/ConsentPopup.h"

#include "ads/MobileAdsManager.h"

namespace tessera {

void ConsentPopup::AcceptPersonalized() {
    Answer(1);
}

void ConsentPopup::AcceptNonPersonalized() {
    Answer(0);
}

void ConsentPopup::Answer(int status) {
    Hide(false);
    if (MobileAdsManager::Exists()) {
        MobileAdsManager::Instance()->SetConsentStatus(status);
    }
}

}  // namespace tessera
