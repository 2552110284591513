#pragma once

#include "ads/BannerPosition.h"
#include "core/SingletonComponent.h"
#include "engine/runtime/Callback.h"

namespace tessera {

// The game's single entry point to advertising. Ads are switched off for now: the manager never
// initialises and has no banner, so screens keep all of their room.
class MobileAdsManager : public SingletonComponent<MobileAdsManager> {
public:
    // Raised once the ad networks are ready.
    Callback<> OnInitialized;

    bool IsInitialized() const;
    bool AreBannerAdsEnabled() const;
    // Screen pixels; 0 without a banner.
    float GetBannerHeightInPixels() const;
    BannerPosition GetBannerPosition() const;
};

}  // namespace tessera
