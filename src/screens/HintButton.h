#pragma once

#include <string>

#include "engine/runtime/Component.h"
#include "engine/runtime/Subscription.h"
#include "engine/runtime/WeakHandle.h"

namespace tessera {

class Text;

// The counter on the hint button: the player's number of hints, kept current. The button's click
// is bound in the scene to the game screen's hint operation.
class HintButton : public Component {
public:
    // Scene setting.
    WeakHandle<Text> hintAmountText;

    void RefreshHintCount();

protected:
    void OnStart() override;

private:
    void OnCurrencyChanged(const std::string& currencyId);

    Subscription currencyChanged_;
};

}  // namespace tessera
