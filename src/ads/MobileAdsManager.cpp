#include "ads/MobileAdsManager.h"

namespace tessera {

bool MobileAdsManager::IsInitialized() const {
    return false;
}

bool MobileAdsManager::AreBannerAdsEnabled() const {
    return false;
}

float MobileAdsManager::GetBannerHeightInPixels() const {
    return 0.0f;
}

BannerPosition MobileAdsManager::GetBannerPosition() const {
    return BannerPosition::Bottom;
}

void MobileAdsManager::ShowBannerAd() {}

void MobileAdsManager::HideBannerAd() {}

bool MobileAdsManager::ShowInterstitialAd(AdCallback) {
    return false;
}

bool MobileAdsManager::AreRewardAdsEnabled() const {
    return false;
}

AdState MobileAdsManager::RewardAdState() const {
    return AdState::None;
}

bool MobileAdsManager::ShowRewardAd(AdCallback, RewardGrantedCallback) {
    return false;
}

}  // namespace tessera
