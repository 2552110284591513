/*
 * Answers questions about the ad network's settings from the Config of the platform the game runs
 * on. Each getter goes through Current, so the platform choice is made in one place, and the ids
 * are trimmed on every read while the stored text stays as entered.
 */
#include "ads/AdMobConfig.h"

#include "ads/RunningPlatform.h"

namespace tessera {

namespace {

// Ids are pasted in by hand; a stray blank or line break must not reach the network.
std::string Trimmed(const std::string& text) {
    // Inner blanks stay: " ab c\n" has first 1 and last 4, so substr(1, 4) gives "ab c". Text of
    // blanks alone becomes empty.
    constexpr const char* kBlank = " \t\r\n\v\f";
    const auto first = text.find_first_not_of(kBlank);
    if (first == std::string::npos) {
        return {};
    }
    const auto last = text.find_last_not_of(kBlank);
    return text.substr(first, last - first + 1);
}

}  // namespace

const AdMobConfig::Config& AdMobConfig::Current() const {
    return SelectForRunningPlatform(androidConfig, iosConfig);
}

std::string AdMobConfig::AppId() const {
    return Trimmed(Current().appId);
}

std::string AdMobConfig::BannerPlacementId() const {
    return Trimmed(Current().bannerUnitId);
}

std::string AdMobConfig::InterstitialPlacementId() const {
    return Trimmed(Current().interstitialUnitId);
}

std::string AdMobConfig::RewardPlacementId() const {
    return Trimmed(Current().rewardUnitId);
}

bool AdMobConfig::ShowBannerOnStart() const {
    return Current().showBannerOnStart;
}

BannerSize AdMobConfig::GetBannerSize() const {
    return Current().bannerSize;
}

BannerPosition AdMobConfig::GetBannerPosition() const {
    return Current().bannerPosition;
}

const std::vector<std::string>& AdMobConfig::DeviceTestIds() const {
    return Current().deviceTestIds;
}

}  // namespace tessera
