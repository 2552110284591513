/*
 * Writes the currency manager's "hints" amount into the button's text, once at start and again on
 * each currency change event.
 */
#include "screens/HintButton.h"

#include "currency/CurrencyManager.h"
#include "engine/ui/Text.h"

namespace tessera {

namespace {
const std::string kHints = "hints";

using CurrencyHandler = Delegate<void(const std::string&)>;
}  // namespace

void HintButton::OnStart() {
    // Shows the starting amount at once, since the event reports only later changes.
    RefreshHintCount();
    if (CurrencyManager* currency = CurrencyManager::Instance()) {
        currencyChanged_ = currency->OnCurrencyChanged.Subscribe(
            CurrencyHandler::Bind<&HintButton::OnCurrencyChanged>(this));
    }
}

void HintButton::RefreshHintCount() {
    CurrencyManager* currency = CurrencyManager::Instance();
    Text* text = hintAmountText.Get();
    // With either one gone, the text stays as it was.
    if (currency && text) {
        text->SetText(std::to_string(currency->GetAmount(kHints)));
    }
}

// Every change refreshes, whichever currency it was.
void HintButton::OnCurrencyChanged(const std::string& /*currencyId*/) {
    RefreshHintCount();
}

}  // namespace tessera
