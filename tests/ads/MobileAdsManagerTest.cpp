#include <gtest/gtest.h>

#include "ads/MobileAdsManager.h"
#include "engine/platform/HeadlessPlatform.h"

namespace tessera::testing {
namespace {

TEST(MobileAdsManagerTest, WithAdsOffItNeverInitialisesAndHasNoBanner) {
    HeadlessPlatform platform{{}};
    auto* ads = platform.GetScene().CreateObject("ads")->AddComponent<MobileAdsManager>();
    int initialized = 0;
    ads->OnInitialized += [&initialized] { ++initialized; };
    platform.RunFrames(3);

    EXPECT_EQ(MobileAdsManager::Instance(), ads);
    EXPECT_FALSE(ads->IsInitialized());
    EXPECT_FALSE(ads->AreBannerAdsEnabled());
    EXPECT_EQ(ads->GetBannerHeightInPixels(), 0.0f);
    EXPECT_EQ(ads->GetBannerPosition(), BannerPosition::Bottom);
    EXPECT_EQ(initialized, 0);
}

}  // namespace
}  // namespace tessera::testing
