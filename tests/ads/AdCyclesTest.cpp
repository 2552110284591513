#include <gtest/gtest.h>

#include "AdCycles.h"
#include "AdsLogCapture.h"

namespace tessera::testing {
namespace {

// A few dozen cycles of the whole ads stack, so that a stuck kind or a double payment shows in
// every run; the thousand-cycle soak runs the same cycles.
TEST(AdCyclesTest, EveryKindComesBackAndEveryWatchedRewardPaysOnce) {
    AdsLogCapture log;
    AdCycles run(3);
    const AdCycleReport report = run.Run(40);

    EXPECT_EQ(report.stuck, "");
    EXPECT_EQ(report.cycles, 40);
    EXPECT_EQ(report.paidOnce, 40);
    // The seed gives every path its share.
    EXPECT_GT(report.interstitialsShown, 0);
    EXPECT_GT(report.rewardsClosedEarly, 0);
    EXPECT_GT(report.failedLoads, 0);
    EXPECT_GT(report.refusedPresses, 0);
    EXPECT_FALSE(log.Contains(LogType::Error, "[AdMob] Reward Ad failed to show"));
}

}  // namespace
}  // namespace tessera::testing
