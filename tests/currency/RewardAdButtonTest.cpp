/*
 * Drives a RewardAdButton through a fake ad network and checks when its visible part shows and
 * what a press gives. Each test starts the ads, creates the button, runs a frame so that it
 * starts, and sends the network's events by hand. StartAds has to come first, because the
 * fixture's fake pointer is null until the ads manager has created its network. Two parameterized
 * suites cover the visibility rule and the grant with and without a popup; the single tests cover
 * a changing balance, an ad shown by another caller, a destroyed button and disabled reward ads.
 */
#include "currency/RewardAdButton.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "RewardAdFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"

namespace tessera::testing {
namespace {

// Hints start exactly at the button's threshold of 5, so a single extra hint decides whether it
// shows. Coins are the currency a reward must leave alone.
constexpr const char* kCurrencies = R"({"currencyInfos": [
    {"id": "coins", "startingAmount": 20},
    {"id": "hints", "startingAmount": 5}]})";

class RewardAdButtonTest : public RewardAdFixture {
protected:
    // The fixture writes the ad settings in its constructor, so whether reward ads exist is fixed
    // here and cannot be changed in a test body.
    explicit RewardAdButtonTest(bool rewardAdsEnabled = true)
        : RewardAdFixture(kCurrencies, rewardAdsEnabled) {}

    // A button for 3 hints, shown only at 5 hints or fewer, confirmed by "reward_granted"; it
    // starts at the next frame.
    RewardAdButton* CreateButton(bool showOnlyWhenLow = true, bool confirm = true) {
        GameObject* object = canvas->CreateChild("reward_ad_button");
        object->AddComponent<RectTransform>();
        pressable = object->AddComponent<Button>();
        GameObject* visible = object->CreateChild("visible");
        visible->AddComponent<RectTransform>();
        auto* button = object->AddComponent<RewardAdButton>();
        button->settings.currencyId = "hints";
        button->settings.amountToReward = 3;
        button->uiContainer = visible;
        button->settings.showOnlyWhenCurrencyIsLow = showOnlyWhenLow;
        button->settings.currencyShowTheshold = 5;
        button->settings.showRewardGrantedPopup = confirm;
        button->settings.rewardGrantedPopupId = "reward_granted";
        button->settings.rewardGrantedPopupTitle = "Thank you!";
        button->settings.rewardGrantedPopupMessage = "3 hints have been added.";
        return button;
    }

    // The button hides this child and not its own object, so the child's flag is the one to read.
    static bool Shown(const RewardAdButton& button) { return button.uiContainer->ActiveSelf(); }

    // Raises the click event directly, so a press reaches the handlers even while the visible part
    // is hidden.
    void Press() { pressable->OnClick(); }

    // Null until CreateButton sets it. It is a component of its own, so it survives a
    // RewardAdButton that is destroyed alone.
    Button* pressable = nullptr;
};

struct VisibilityCase {
    const char* name;
    bool showOnlyWhenLow;
    // Added to the starting 5 hints: 0 leaves 5, which still counts as low, and 1 makes 6, which
    // does not.
    int extraHints;
    bool adLoaded;
    bool shown;
};

// GoogleTest finds this by argument-dependent lookup and prints the name instead of the struct's
// bytes.
void PrintTo(const VisibilityCase& c, std::ostream* out) {
    *out << c.name;
}

class RewardAdButtonVisibilityTest : public RewardAdButtonTest,
                                     public ::testing::WithParamInterface<VisibilityCase> {};

TEST_P(RewardAdButtonVisibilityTest, ShowsWithALoadedAdAndALowEnoughBalance) {
    const VisibilityCase& c = GetParam();
    ASSERT_TRUE(StartAds());
    currency->Give("hints", c.extraHints);
    // The load is reported before the button exists, so the button has to read the current state
    // when it starts and cannot rely on the event.
    if (c.adLoaded) {
        fake->NotifyRewardAdLoaded();
    }
    RewardAdButton* button = CreateButton(c.showOnlyWhenLow);
    platform->RunFrame();

    EXPECT_EQ(Shown(*button), c.shown);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RewardAdButtonVisibilityTest,
    ::testing::Values(VisibilityCase{"AtTheThreshold", true, 0, true, true},
                      VisibilityCase{"OneAboveTheThreshold", true, 1, true, false},
                      VisibilityCase{"AboveTheThresholdWhenAnyBalanceWill", false, 1, true, true},
                      VisibilityCase{"AtTheThresholdWithoutALoadedAd", true, 0, false, false}),
    [](const auto& info) { return std::string(info.param.name); });

// The button starts before the ad loads, so each change has to reach it through an event. No frame
// runs between a change and its check: the button must update within the call that changes the
// balance.
TEST_F(RewardAdButtonTest, FollowsTheLoadAndTheBalanceOfItsOwnCurrency) {
    ASSERT_TRUE(StartAds());
    currency->Give("hints", 1);
    RewardAdButton* button = CreateButton();
    platform->RunFrame();
    fake->NotifyRewardAdLoaded();
    EXPECT_FALSE(Shown(*button)) << "6 hints";

    ASSERT_TRUE(currency->TrySpend("hints", 1));
    EXPECT_TRUE(Shown(*button)) << "spent down to 5";

    currency->Give("hints", 1);
    EXPECT_FALSE(Shown(*button)) << "back to 6";
}

class RewardAdButtonGrantTest : public RewardAdButtonTest,
                                public ::testing::WithParamInterface<bool> {};

// The network reports 10 coins while the settings say 3 hints. The settings win: hints go from 5
// to 8 and coins stay at 20.
TEST_P(RewardAdButtonGrantTest, GivesItsOwnAmountOnceWhateverTheNetworkReports) {
    const bool confirm = GetParam();
    ASSERT_TRUE(StartAds());
    RewardAdButton* button = CreateButton(true, confirm);
    platform->RunFrame();
    fake->NotifyRewardAdLoaded();
    ASSERT_TRUE(Shown(*button));
    // Drops what was recorded during set-up, so that a single "hints" entry at the end proves a
    // single grant.
    changes.clear();

    Press();
    // The press itself hides the button, before the network reports that the ad is showing.
    EXPECT_FALSE(Shown(*button));
    EXPECT_EQ(fake->calls.back(), "ShowReward");
    fake->NotifyRewardAdShowing();
    fake->NotifyRewardAdShown();
    fake->NotifyRewardAdGranted("coins", 10);
    fake->NotifyRewardAdClosed();

    EXPECT_EQ(currency->GetAmount("hints"), 8);
    EXPECT_EQ(currency->GetAmount("coins"), 20);
    EXPECT_EQ(changes, std::vector<std::string>{"hints"});
    using Texts = std::vector<std::vector<std::string>>;
    const Texts confirmation{{"Thank you!", "3 hints have been added."}};
    EXPECT_EQ(GrantedPopupTexts(), confirm ? confirmation : Texts{});
    EXPECT_FALSE(Shown(*button)) << "8 hints are not low";
}

INSTANTIATE_TEST_SUITE_P(Confirmation, RewardAdButtonGrantTest, ::testing::Bool(),
                         [](const auto& info) {
                             return std::string(info.param ? "WithPopup" : "WithoutPopup");
                         });

TEST_F(RewardAdButtonTest, APressWhileAnotherPartShowsTheAdGrantsNothingAndStaysHidden) {
    ASSERT_TRUE(StartAds());
    RewardAdButton* button = CreateButton();
    platform->RunFrame();
    fake->NotifyRewardAdLoaded();
    ASSERT_TRUE(Shown(*button));
    int otherGrants = 0;
    // The other caller takes the loaded ad first, so the reward belongs to its callback and the
    // button's later press must not claim it.
    ASSERT_TRUE(ads->ShowRewardAd({}, [&](const std::string&, double) { ++otherGrants; }));
    fake->NotifyRewardAdShowing();

    Press();
    fake->NotifyRewardAdShown();
    fake->NotifyRewardAdGranted("hints", 3);
    fake->NotifyRewardAdClosed();

    EXPECT_EQ(otherGrants, 1);
    EXPECT_EQ(currency->GetAmount("hints"), 5);
    EXPECT_TRUE(grantedPopup->opened.empty());
    // 5 hints are still low enough, so only the used-up ad keeps the button hidden; the next load
    // brings it back.
    EXPECT_FALSE(Shown(*button));
    fake->NotifyRewardAdLoaded();
    EXPECT_TRUE(Shown(*button));
}

TEST_F(RewardAdButtonTest, ARewardArrivingAfterTheButtonIsGoneGivesNothing) {
    ASSERT_TRUE(StartAds());
    RewardAdButton* button = CreateButton();
    platform->RunFrame();
    fake->NotifyRewardAdLoaded();
    Press();
    fake->NotifyRewardAdShowing();
    // The object goes while the ad is showing, and a frame passes before the reward arrives, so
    // the grant finds no button to act for.
    button->GetGameObject()->Destroy();
    platform->RunFrame();

    fake->NotifyRewardAdGranted("hints", 3);

    EXPECT_EQ(currency->GetAmount("hints"), 5);
    EXPECT_TRUE(grantedPopup->opened.empty());
}

TEST_F(RewardAdButtonTest, ItsPressHandlerLeavesTheButtonWithIt) {
    ASSERT_TRUE(StartAds());
    RewardAdButton* button = CreateButton();
    platform->RunFrame();
    fake->NotifyRewardAdLoaded();
    // Only the component is destroyed, not its object, so pressable can still be inspected and
    // pressed.
    button->Destroy();
    platform->RunFrame();

    EXPECT_TRUE(pressable->OnClick.Empty());
    Press();
    EXPECT_EQ(std::count(fake->calls.begin(), fake->calls.end(), "ShowReward"), 0);
}

class RewardAdButtonWithoutRewardAdsTest : public RewardAdButtonTest {
protected:
    RewardAdButtonWithoutRewardAdsTest() : RewardAdButtonTest(false) {}
};

TEST_F(RewardAdButtonWithoutRewardAdsTest, StaysHiddenAndListensToNothing) {
    ASSERT_TRUE(StartAds());
    // Counted before the button exists, because the fixture listens to this event too; an equal
    // count afterwards means the button added no listener.
    const std::size_t currencyListeners = currency->OnCurrencyChanged.Count();
    RewardAdButton* button = CreateButton(false);
    // Switched on by hand, so that finding it off proves the button hid it at its start.
    button->uiContainer->SetActive(true);
    platform->RunFrame();

    EXPECT_FALSE(Shown(*button));
    EXPECT_TRUE(ads->OnRewardAdLoaded.Empty());
    EXPECT_EQ(currency->OnCurrencyChanged.Count(), currencyListeners);
    EXPECT_FALSE(pressable->OnClick);
}

}  // namespace
}  // namespace tessera::testing
