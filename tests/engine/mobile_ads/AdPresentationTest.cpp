/*
 * Drives an AdPresentation with hand-fed frame times and checks when an ad pays, when it may be
 * closed and when it ends. Tests call Begin with listeners that append to a shared event list,
 * move time on through Advance or the Run helper, then compare that list and what the presenter
 * recorded with what they expect. Nothing waits on a real clock.
 */
#include "engine/mobile_ads/AdPresentation.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/mobile_ads/HeadlessPresenter.h"

namespace tessera::testing {
namespace {

// Keeps every countdown value the presentation publishes, to see it changes only per second.
class CountdownPresenter : public HeadlessPresenter {
public:
    void SetCountdown(int secondsLeft) override {
        published.push_back(secondsLeft);
        HeadlessPresenter::SetCountdown(secondsLeft);
    }
    std::vector<int> published;
};

class AdPresentationTest : public ::testing::Test {
protected:
    AdPresentation::Listener Recording() {
        return {[this] { events.push_back("reward"); }, [this] { events.push_back("closed"); }};
    }
    void Run(float seconds, float frameTime = 0.1f) {
        // The half-frame margin absorbs float rounding: 2.0 s in 0.1 s steps gives 20 steps,
        // because afterwards run is about 2.0 and 2.05 is not below 2.0.
        for (float run = 0.0f; run + frameTime / 2 < seconds; run += frameTime) {
            presentation.Advance(frameTime);
        }
    }

    CountdownPresenter presenter;
    AdPresentation presentation{presenter, {5.0f, 2.0f}};
    std::vector<std::string> events;
};

TEST_F(AdPresentationTest, RewardCountdownIsPublishedOncePerSecondAndPaysOnce) {
    ASSERT_TRUE(presentation.Begin(FullScreenAdKind::Reward, Recording()));
    EXPECT_TRUE(presenter.CloseAllowed());
    Run(7.0f);
    // Seven seconds are about 70 frames, yet only the starting 5 and one value per second down to
    // 0 may appear.
    EXPECT_EQ(presenter.published, (std::vector<int>{5, 4, 3, 2, 1, 0}));
    EXPECT_EQ(events, (std::vector<std::string>{"reward"}));
    EXPECT_TRUE(presentation.RequestClose());
    EXPECT_EQ(events, (std::vector<std::string>{"reward", "closed"}));
    EXPECT_FALSE(presenter.Showing().has_value());
}

TEST_F(AdPresentationTest, OneLongFrameStillPaysExactlyOnce) {
    presentation.Begin(FullScreenAdKind::Reward, Recording());
    // One step crosses the whole 5 s countdown; the second would expose a repeated payment.
    presentation.Advance(30.0f);
    presentation.Advance(30.0f);
    EXPECT_EQ(events, (std::vector<std::string>{"reward"}));
}

TEST_F(AdPresentationTest, IgnoresFramesThatDoNotMoveTimeOn) {
    presentation.Begin(FullScreenAdKind::Interstitial, Recording());
    presentation.Advance(-10.0f);
    presentation.Advance(0.0f);
    EXPECT_FALSE(presentation.CloseAllowed());
}

TEST_F(AdPresentationTest, OneAdAtATimeAndNothingToCloseWhenIdle) {
    EXPECT_FALSE(presentation.RequestClose());
    ASSERT_TRUE(presentation.Begin(FullScreenAdKind::Interstitial, Recording()));
    EXPECT_FALSE(presentation.Begin(FullScreenAdKind::Reward, Recording()));
    EXPECT_EQ(presenter.Showing(), FullScreenAdKind::Interstitial);
    EXPECT_EQ(presenter.FullScreenShows(), 1);
}

TEST_F(AdPresentationTest, TheClosedListenerMayBeginTheNextAd) {
    AdPresentation::Listener listener;
    // Begin runs inside the closed callback, so the first ad must already be over by then or this
    // call would be refused.
    listener.closed = [this] { presentation.Begin(FullScreenAdKind::Reward, Recording()); };
    presentation.Begin(FullScreenAdKind::Interstitial, listener);
    Run(2.0f);
    ASSERT_TRUE(presentation.RequestClose());
    EXPECT_EQ(presenter.Showing(), FullScreenAdKind::Reward);
    ASSERT_TRUE(presentation.RequestClose());
    EXPECT_EQ(events, (std::vector<std::string>{"closed"}));
}

}  // namespace
}  // namespace tessera::testing
