/*
 * Writes the balance of one currency into a text element, once at start and again whenever the
 * currency manager announces a change of that same currency.
 */
#include "currency/CurrencyText.h"

#include "currency/CurrencyManager.h"
#include "engine/runtime/Log.h"
#include "engine/ui/Text.h"

namespace tessera {

namespace {
using ChangeHandler = Delegate<void(const std::string&)>;
}

void CurrencyText::OnStart() {
    text_ = GetComponent<Text>();
    if (!text_) {
        Log::Warning("[CurrencyText] No text element on " + GetGameObject()->Name());
    }
    // The first text is written here because the subscription reports only later changes.
    Refresh();
    if (CurrencyManager* currency = CurrencyManager::Instance()) {
        currencyChanged_ = currency->OnCurrencyChanged.Subscribe(
            ChangeHandler::Bind<&CurrencyText::OnCurrencyChanged>(this));
    }
}

void CurrencyText::Refresh() {
    CurrencyManager* currency = CurrencyManager::Instance();
    if (!text_ || !currency) {
        return;
    }
    const int amount = currency->GetAmount(currencyId);
    // GetAmount also returns 0 for an id it does not know, so that case shows the zero text too.
    text_->SetText(amount == 0 && displayZeroString ? zeroString : std::to_string(amount));
}

void CurrencyText::OnCurrencyChanged(const std::string& changedId) {
    if (changedId == currencyId) {
        Refresh();
    }
}

}  // namespace tessera
