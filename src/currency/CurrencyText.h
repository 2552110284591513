#pragma once

#include <string>

#include "engine/runtime/Component.h"
#include "engine/runtime/Subscription.h"

namespace tessera {

class Text;

// Shows one balance in the text element on its own object and keeps it current.
class CurrencyText : public Component {
public:
    std::string currencyId;
    // Show `zeroString` instead of "0" at a balance of 0.
    bool displayZeroString = false;
    std::string zeroString;

protected:
    void OnStart() override;

private:
    void Refresh();
    void OnCurrencyChanged(const std::string& changedId);

    Text* text_ = nullptr;
    Subscription currencyChanged_;
};

}  // namespace tessera
