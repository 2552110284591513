/*
 * Checks how the currency manager gives, spends, saves, restores and configures balances,
 * comparing the results and the exact log texts. Settings and save files have to be in place
 * before CreateManager, because the manager takes its amounts from them as it is created. Tests
 * with many inputs loop over a table of cases; the loops that replace files make a new manager in
 * each round and destroy it at the end.
 */
#include "currency/CurrencyManager.h"

#include <gtest/gtest.h>

#include <any>
#include <climits>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "currency/CurrencyFixture.h"

namespace tessera::testing {
namespace {

class CurrencyManagerTest : public CurrencyFixture {};

TEST_F(CurrencyManagerTest, AFirstStartGivesTheStartingAmounts) {
    CreateManager();
    EXPECT_EQ(currency->GetAmount("hints"), 3);
    EXPECT_EQ(currency->GetAmount("coins"), 0);
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(CurrencyManagerTest, SpendingTheWholeBalanceSucceedsOnce) {
    CreateManager();
    // Brings hints from 3 to 1, so the first spend takes exactly the whole balance: 1 - 1 = 0 is
    // allowed. The second finds 0, returns false and announces nothing, which is why changes still
    // has one entry.
    currency->Give("hints", -2);
    changes.clear();
    EXPECT_TRUE(currency->TrySpend("hints", 1));
    EXPECT_EQ(currency->GetAmount("hints"), 0);
    EXPECT_EQ(changes, std::vector<std::string>{"hints"});
    EXPECT_FALSE(currency->TrySpend("hints", 1));
    EXPECT_EQ(changes.size(), 1u);
}

TEST_F(CurrencyManagerTest, AFailedSpendKeepsTheBalanceAndOpensTheConfiguredPopup) {
    CreateManager();
    currency->Give("coins", 20);
    changes.clear();
    EXPECT_FALSE(currency->TrySpend("coins", 50));
    EXPECT_EQ(currency->GetAmount("coins"), 20);
    EXPECT_TRUE(changes.empty());
    ASSERT_EQ(notEnoughPopup->opened.size(), 1u);
    const PopupData& inData = notEnoughPopup->opened[0];
    ASSERT_EQ(inData.size(), 2u);
    // The settings come first and the missing amount second, 50 - 20 = 30 here. The types are
    // asserted before the values are read because std::any_cast throws on a mismatch.
    ASSERT_EQ(inData[0].type(), typeid(CurrencySettings));
    ASSERT_EQ(inData[1].type(), typeid(int));
    EXPECT_EQ(std::any_cast<int>(inData[1]), 30) << "the amount missing";
    const auto& settings = std::any_cast<const CurrencySettings&>(inData[0]);
    EXPECT_EQ(settings.popupTitleText, "Not enough coins");
    EXPECT_EQ(settings.rewardAmount, 25);

    // Hints ask for no popup.
    notEnoughPopup->Hide(true);
    // Takes hints from 3 to 0, so the next spend fails for lack of balance; the count of openings
    // stays at the one made for coins.
    currency->Give("hints", -3);
    EXPECT_FALSE(currency->TrySpend("hints", 1));
    EXPECT_EQ(notEnoughPopup->opened.size(), 1u);
}

TEST_F(CurrencyManagerTest, ANegativeSpendIsRefused) {
    CreateManager();
    // Subtracting -5 would add 5 coins, so a negative amount is turned down with an error, and the
    // balance stays as it was without an announcement.
    EXPECT_FALSE(currency->TrySpend("coins", -5));
    EXPECT_EQ(currency->GetAmount("coins"), 0);
    EXPECT_TRUE(changes.empty());
    EXPECT_EQ(
        log.Messages(LogType::Error),
        std::vector<std::string>{
            "[CurrencyManager] TrySpend : The amount must not be negative, given amount: -5"});
}

TEST_F(CurrencyManagerTest, UnknownCurrenciesAreReportedWhicheverOperationAsks) {
    CreateManager();
    EXPECT_EQ(currency->GetAmount("gems"), 0);
    currency->Give("gems", 4);
    currency->Give("gems;4");
    EXPECT_FALSE(currency->TrySpend("gems", 1));
    // Ids are compared exactly.
    EXPECT_EQ(currency->GetAmount("Coins"), 0);
    // The error text names TrySpend whichever method was called, so the four calls for gems,
    // including the one from text, expect the same line four times.
    const std::string line =
        "[CurrencyManager] TrySpend : The given currencyId \"gems\" does not exist";
    EXPECT_EQ(log.Messages(LogType::Error),
              (std::vector<std::string>{
                  line, line, line, line,
                  "[CurrencyManager] TrySpend : The given currencyId \"Coins\" does not exist"}));
    EXPECT_TRUE(changes.empty());
    EXPECT_TRUE(notEnoughPopup->opened.empty());
}

TEST_F(CurrencyManagerTest, GiveFromText) {
    struct Case {
        std::string data;
        // The change the text should bring about, not the resulting balance; 0 where the text is
        // rejected.
        int coins;
        std::string error;
    };
    const std::string format = "\", should be \"id;amount\"";
    // The order matters, because the balance carries over from case to case: 0, 5, 2, 4. Were
    // "coins; -3 " first, the balance would stop at 0 and the change would be 0 instead of -3. A
    // text with no semicolon or with two gets the format error, while "coins;" has its one
    // semicolon and fails on the empty amount. 2147483648 is one more than INT_MAX, so it counts
    // as no integer.
    const std::vector<Case> cases = {
        {"  coins;5 \t", 5, ""},
        {"coins; -3 ", -3, ""},
        {"coins;+2", 2, ""},
        {"coins", 0,
         "[CurrencyManager] Give(string data) : Data format incorrect: \"coins" + format},
        {" coins;5;1", 0,
         "[CurrencyManager] Give(string data) : Data format incorrect: \" coins;5;1" + format},
        {"coins;five", 0,
         "[CurrencyManager] Give(string data) : Amount must be an integer, given data: "
         "\"coins;five\""},
        {"coins;", 0,
         "[CurrencyManager] Give(string data) : Amount must be an integer, given data: "
         "\"coins;\""},
        {"coins;2147483648", 0,
         "[CurrencyManager] Give(string data) : Amount must be an integer, given data: "
         "\"coins;2147483648\""},
        {"coins;1.5", 0,
         "[CurrencyManager] Give(string data) : Amount must be an integer, given data: "
         "\"coins;1.5\""},
        // Only the whole text is trimmed, not the id.
        {"coins ;5", 0,
         "[CurrencyManager] TrySpend : The given currencyId \"coins \" does not exist"},
    };
    CreateManager();
    for (const Case& c : cases) {
        log.Clear();
        const int before = currency->GetAmount("coins");
        currency->Give(c.data);
        EXPECT_EQ(currency->GetAmount("coins") - before, c.coins) << c.data;
        EXPECT_EQ(log.Messages(LogType::Error),
                  c.error.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.error})
            << c.data;
    }
}

// A balance never goes negative, which would show as a debt, and says so when it stops.
TEST_F(CurrencyManagerTest, GivingStopsAtTheEdgesOfTheRangeWithAWarning) {
    CreateManager();
    // Coins reach INT_MAX exactly, without a warning. One more makes 2147483648, which the warning
    // must report in full, so the sum has to be formed in a type wider than int.
    currency->Give("coins", INT_MAX);
    currency->Give("coins", 1);
    EXPECT_EQ(currency->GetAmount("coins"), INT_MAX);
    currency->Give("hints", -3);
    currency->Give("hints", INT_MIN);
    EXPECT_EQ(currency->GetAmount("hints"), 0);
    // Four gives, four announcements: the two that are cut off at an edge announce as well, though
    // they leave the balance as it was.
    EXPECT_EQ(changes.size(), 4u);
    EXPECT_EQ(log.Messages(LogType::Warning),
              (std::vector<std::string>{"[CurrencyManager] Give : The balance of \"coins\" would "
                                        "be 2147483648, out of range; it is set to 2147483647",
                                        "[CurrencyManager] Give : The balance of \"hints\" would "
                                        "be -2147483648, out of range; it is set to 0"}));
}

TEST_F(CurrencyManagerTest, SavesTheBalances) {
    CreateManager();
    currency->Give("coins", 120);
    // The whole text is compared, so spacing and the order of the keys count, and hints is saved
    // though nothing changed it.
    EXPECT_EQ(SavedText(), R"({"amounts":{"coins":120,"hints":3}})");
}

TEST_F(CurrencyManagerTest, RestoringKeepsConfiguredCurrenciesOnly) {
    struct Case {
        std::string save;
        int coins;
        int hints;
        std::string warning;
        std::string saved;
    };
    // A saved value that is no whole number falls back to the starting amount, while a whole
    // number outside 0 to 2147483647 is moved to the nearer edge. 18446744073709551615 is the
    // largest unsigned 64-bit value and -9223372036854775808 the smallest signed one, so no single
    // 64-bit integer type can hold both. A configured currency the save doesn't mention, such as
    // hints in the 99999999999 case, gets its starting amount.
    const std::vector<Case> cases = {
        {R"({"amounts":{"coins":120,"hints":1}})", 120, 1, "",
         R"({"amounts":{"coins":120,"hints":1}})"},
        // A currency that is gone disappears; one that is new starts at its starting amount.
        {R"({"amounts":{"gems":4,"coins":7}})", 7, 3, "", R"({"amounts":{"coins":7,"hints":3}})"},
        {R"({"amounts":{"coins":"lots","hints":2}})", 0, 2,
         "[CurrencyManager] LoadSaveData : The saved amount of \"coins\" is not a whole number; "
         "it starts at its starting amount",
         R"({"amounts":{"coins":0,"hints":2}})"},
        {R"({"amounts":{"coins":99999999999}})", INT_MAX, 3,
         "[CurrencyManager] LoadSaveData : The saved amount of \"coins\" (99999999999) is out "
         "of range; it is set to 2147483647",
         R"({"amounts":{"coins":2147483647,"hints":3}})"},
        {R"({"amounts":{"coins":18446744073709551615,"hints":5}})", INT_MAX, 5,
         "[CurrencyManager] LoadSaveData : The saved amount of \"coins\" (18446744073709551615) "
         "is out of range; it is set to 2147483647",
         R"({"amounts":{"coins":2147483647,"hints":5}})"},
        {R"({"amounts":{"coins":-9223372036854775808,"hints":2147483647}})", 0, INT_MAX,
         "[CurrencyManager] LoadSaveData : The saved amount of \"coins\" "
         "(-9223372036854775808) is out of range; it is set to 0",
         R"({"amounts":{"coins":0,"hints":2147483647}})"},
        {R"({"coins":5})", 0, 3,
         "[CurrencyManager] LoadSaveData : The save data has no \"amounts\" object; every "
         "currency starts at its starting amount",
         R"({"amounts":{"coins":0,"hints":3}})"},
    };
    for (const Case& c : cases) {
        // Overwrites what SavedText wrote in the round before, so the new manager restores from
        // its own case.
        data.Write("SaveFiles/currency_manager.json", c.save);
        log.Clear();
        CreateManager();
        EXPECT_EQ(currency->GetAmount("coins"), c.coins) << c.save;
        EXPECT_EQ(currency->GetAmount("hints"), c.hints) << c.save;
        EXPECT_TRUE(changes.empty()) << "restoring announces nothing";
        EXPECT_EQ(log.Messages(LogType::Warning), c.warning.empty()
                                                      ? std::vector<std::string>{}
                                                      : std::vector<std::string>{c.warning})
            << c.save;
        EXPECT_EQ(SavedText(), c.saved);
        DestroyManager();
    }
}

TEST_F(CurrencyManagerTest, ALaterEntryForTheSameIdSetsTheStartingAmount) {
    dir.Write("settings/CurrencyManager.json",
              R"({"currencyInfos": [{"id": "coins", "startingAmount": 1},
                                    {"id": "coins", "startingAmount": 9}]})");
    CreateManager();
    EXPECT_EQ(currency->GetAmount("coins"), 9);
}

TEST_F(CurrencyManagerTest, BrokenSettingsAreLogged) {
    struct Case {
        const char* settings;
        std::vector<std::string> lines;
        int coins;
    };
    // A missing file, given as nullptr, yields the manager's own line alone; broken JSON is
    // reported first as a settings problem and then by the manager. In the last case the text "4"
    // is not converted to a number, and the entry without an id still counts, so the second entry
    // is named currencyInfos[1].
    const std::vector<Case> cases = {
        {nullptr,
         {"[CurrencyManager] No currencies in settings/CurrencyManager; the game has no coins or "
          "hints"},
         0},
        {"{",
         {"The settings file settings/CurrencyManager is not valid JSON; using defaults",
          "[CurrencyManager] No currencies in settings/CurrencyManager; the game has no "
          "coins or hints"},
         0},
        {R"({"currencyInfos": [{"startingAmount": 2}, {"id": "coins", "startingAmount": "4",
             "settings": {"rewardAmount": 1.5}}]})",
         {"[CurrencyManager] settings/CurrencyManager currencyInfos[0] names no currency id; "
          "skipped",
          "The setting \"startingAmount\" in settings/CurrencyManager currencyInfos[1] should be a "
          "whole number; keeping its default",
          "The setting \"rewardAmount\" in settings/CurrencyManager currencyInfos[1] settings "
          "should be a whole number; keeping its default"},
         0},
    };
    for (const Case& c : cases) {
        // Removing a file that isn't there is no error, as happens in the round after the missing
        // file. The reset makes the next manager read the settings anew instead of getting what an
        // earlier round loaded.
        std::filesystem::remove(dir / "settings/CurrencyManager.json");
        Resources::Reset();
        if (c.settings) {
            dir.Write("settings/CurrencyManager.json", c.settings);
        }
        log.Clear();
        CreateManager();
        std::vector<std::string> lines;
        for (const LoggedLine& line : log.Lines()) {
            lines.push_back(line.message);
        }
        EXPECT_EQ(lines, c.lines);
        DestroyManager();
    }
}

TEST_F(CurrencyManagerTest, TheShippedSettingsHaveCoinsAndHints) {
    std::ifstream shipped(std::string(TESSERA_ASSETS_DIR) + "/settings/CurrencyManager.json");
    std::stringstream text;
    text << shipped.rdbuf();
    // The shipped file is copied to the path the manager reads, replacing the fixture's settings,
    // so it goes through the same loading as the others.
    dir.Write("settings/CurrencyManager.json", text.str());
    CreateManager();
    EXPECT_TRUE(log.Lines().empty());
    EXPECT_EQ(currency->GetAmount("coins"), 0);
    EXPECT_EQ(currency->GetAmount("hints"), 3);
    ASSERT_EQ(currency->currencyInfos.size(), 2u);
    for (const CurrencyInfo& info : currency->currencyInfos) {
        const CurrencySettings& settings = info.settings;
        EXPECT_TRUE(settings.showNotEnoughCurrencyPopup) << info.id;
        EXPECT_EQ(settings.notEnoughCurrencyPopupId, "not_enough_currency");
        EXPECT_TRUE(settings.popupHasRewardAdButton);
        // The reward has to be paid in the currency that ran short: 25 coins or 3 hints.
        EXPECT_EQ(settings.rewardCurrencyId, info.id);
        EXPECT_EQ(settings.rewardAmount, info.id == "coins" ? 25 : 3);
        EXPECT_EQ(settings.rewardAdGrantedPopupId, "reward_granted");
        EXPECT_FALSE(settings.popupTitleText.empty() || settings.popupMessageText.empty() ||
                     settings.rewardButtonText.empty() ||
                     settings.rewardAdGrantedPopupTitle.empty() ||
                     settings.rewardAdGrantedPopupMessage.empty());
    }
}

}  // namespace
}  // namespace tessera::testing
