/*
 * Checks that a text on the canvas shows one currency's balance and follows its changes.
 * AddCurrencyText builds the object, the first frame gives it its text, and from then on a change
 * reaches it through the manager's event without another frame.
 */
#include "currency/CurrencyText.h"

#include <gtest/gtest.h>

#include "currency/CurrencyFixture.h"
#include "engine/ui/Text.h"

namespace tessera::testing {
namespace {

class CurrencyTextTest : public CurrencyFixture {
protected:
    Text* AddCurrencyText(const std::string& currencyId) {
        auto* object = canvas->CreateChild(currencyId + " text");
        object->AddComponent<RectTransform>();
        auto* text = object->AddComponent<Text>();
        auto* display = object->AddComponent<CurrencyText>();
        // Set after the component is added but before the first frame, which the tests run before
        // they read the text.
        display->currencyId = currencyId;
        display->displayZeroString = true;
        display->zeroString = "Free";
        return text;
    }
};

TEST_F(CurrencyTextTest, ShowsTheZeroTextOrTheAmountOfItsOwnCurrency) {
    CreateManager();
    Text* coins = AddCurrencyText("coins");
    platform.RunFrame();
    EXPECT_EQ(coins->GetText(), "Free");
    currency->Give("coins", 12);
    EXPECT_EQ(coins->GetText(), "12");
    // A change of hints leaves the coins text as it is, even when it is stale.
    coins->SetText("stale");
    currency->Give("hints", 1);
    EXPECT_EQ(coins->GetText(), "stale");
    // Spends exactly the 12 coins given, so the amount is 0 again and the zero text returns.
    EXPECT_TRUE(currency->TrySpend("coins", 12));
    EXPECT_EQ(coins->GetText(), "Free");
}

TEST_F(CurrencyTextTest, WithoutTheZeroTextZeroIsANumber) {
    CreateManager();
    Text* coins = AddCurrencyText("coins");
    coins->GetGameObject()->GetComponent<CurrencyText>()->displayZeroString = false;
    platform.RunFrame();
    EXPECT_EQ(coins->GetText(), "0");
}

TEST_F(CurrencyTextTest, ATextThatGoesStopsListening) {
    CreateManager();
    Text* coins = AddCurrencyText("coins");
    platform.RunFrame();
    coins->GetGameObject()->Destroy();
    platform.RunFrame();
    // A listener left behind would be called for a destroyed text by the Give below.
    EXPECT_EQ(currency->OnCurrencyChanged.Count(), 1u) << "only the fixture's own listener";
    currency->Give("coins", 3);
    EXPECT_EQ(changes.size(), 1u);
}

}  // namespace
}  // namespace tessera::testing
