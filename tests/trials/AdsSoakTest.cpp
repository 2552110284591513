#include <gtest/gtest.h>

#include <iostream>

#include "AdCycles.h"

namespace tessera::testing {
namespace {

constexpr int kCycles = 1000;

// A thousand ad cycles through the ads manager, the primary network's handler and the threaded
// test-ad network: interstitials, reward ads closed early and watched to the end, refused
// presses, loads that fail at random. No kind may stay stuck, every watched reward pays exactly
// once and an early close never pays; what the run leaves behind shows under the leak check.
TEST(AdsSoakTest, SoakThousandCyclesComeBackAndPayOnce) {
    AdCycles run(20261230);
    const AdCycleReport report = run.Run(kCycles);
    std::cout << "ads_cycles_paid_once: " << report.paidOnce << "\n"
              << "ad cycles: " << report.interstitialsShown << " interstitials, "
              << report.rewardsClosedEarly << " rewards closed early, " << report.failedLoads
              << " failed loads, " << report.refusedPresses << " refused presses\n";

    EXPECT_EQ(report.stuck, "");
    EXPECT_EQ(report.cycles, kCycles);
    EXPECT_EQ(report.paidOnce, kCycles);
}

}  // namespace
}  // namespace tessera::testing
