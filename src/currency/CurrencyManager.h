#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

#include "core/SaveableManager.h"
#include "currency/CurrencyInfo.h"
#include "engine/runtime/Callback.h"

namespace tessera {

// The player's balances of the game's currencies ("coins" and "hints"): read, given and spent
// here, announced on every change, kept through the save manager as "currency_manager". The
// currencies themselves are authored in settings/CurrencyManager, read when the manager is
// created.
class CurrencyManager : public SaveableManager<CurrencyManager> {
public:
    // Authored, in order; an id listed twice takes the later entry's starting amount.
    std::vector<CurrencyInfo> currencyInfos;

    // Raised with the id of the currency whose balance just changed.
    Callback<const std::string&> OnCurrencyChanged;

    // 0 for a currency that does not exist.
    int GetAmount(const std::string& currencyId);
    // Adds `amount` (either sign), staying inside the range of the balance.
    void Give(const std::string& currencyId, int amount);
    // "id;amount", for bindings from user-interface controls.
    void Give(const std::string& data);
    // Spends when the balance suffices; otherwise the balance stays and, if the currency's
    // settings ask for it, the not-enough popup opens with those settings.
    bool TrySpend(const std::string& currencyId, int amount);

    std::string SaveId() const override { return "currency_manager"; }
    SaveDictionary Save() override;

protected:
    void OnCreate() override;
    void LoadSaveData(bool exists, const nlohmann::json& node) override;

private:
    bool CurrencyExists(const std::string& currencyId) const;
    const CurrencyInfo* FindInfo(const std::string& currencyId) const;
    // The ids whose balances were read from the save.
    std::set<std::string> RestoreAmounts(const nlohmann::json& node);
    void ShowNotEnoughCurrencyPopup(const CurrencySettings& settings, int missing) const;

    std::map<std::string, int> amounts_;
};

}  // namespace tessera
