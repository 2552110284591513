/*
 * Loads the currency list from settings, keeps one balance per currency id and changes those
 * balances on gifts and spends. Creation fills the list before saving is set up, because restoring
 * checks saved ids against that list and gives starting amounts to the currencies it did not
 * restore. Gifts, spends and reads first look the id up in both the list and the balance map, so
 * an unknown id changes nothing. A new balance is stored before listeners are told, while a spend
 * that falls short leaves the balance alone and may open a popup.
 */
#include "currency/CurrencyManager.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdint>
#include <limits>
#include <set>

#include <nlohmann/json.hpp>

#include "core/SettingsReader.h"
#include "core/StateReader.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Resources.h"
#include "ui/PopupManager.h"

namespace tessera {

namespace {
const std::string kSettingsPath = "settings/CurrencyManager";

// Held in 64 bits so that sums and saved numbers can be compared with the int limit before they
// are narrowed.
constexpr std::int64_t kMostAmount = std::numeric_limits<int>::max();

// A balance is never negative, which would show as a debt, nor past what an int holds.
int InRange(std::int64_t value) {
    return static_cast<int>(std::clamp<std::int64_t>(value, 0, kMostAmount));
}

// Needs a JSON integer, which RestoreAmounts checks first; get would throw on a string. Unsigned
// values are clamped as unsigned, because one above the signed 64-bit limit would turn negative in
// the signed path and end as 0. So 3000000000 gives 2147483647, and -5 gives 0.
int SavedAmount(const nlohmann::json& value) {
    if (value.is_number_unsigned()) {
        return static_cast<int>(std::min<std::uint64_t>(value.get<std::uint64_t>(), kMostAmount));
    }
    return InRange(value.get<std::int64_t>());
}

// Tells whether SavedAmount kept the number as it was. It splits unsigned from signed for the same
// reason, so a huge unsigned value is not mistaken for a negative one.
bool IsInRange(const nlohmann::json& value) {
    if (value.is_number_unsigned()) {
        return value.get<std::uint64_t>() <= kMostAmount;
    }
    const auto number = value.get<std::int64_t>();
    return number >= 0 && number <= kMostAmount;
}

std::string_view TrimBlanks(std::string_view text) {
    // The cast matters: std::isspace is undefined for negative values, which a plain char can hold
    // for non-ASCII bytes.
    const auto blank = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
    while (!text.empty() && blank(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && blank(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

// A signed 32-bit decimal with an optional sign and blanks around it.
std::optional<int> ParseAmount(std::string_view text) {
    text = TrimBlanks(text);
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
        // std::from_chars takes a minus but no plus, so the plus is removed by hand. Without this
        // check "+-5" would then parse as -5.
        if (!text.empty() && text.front() == '-') {
            return std::nullopt;
        }
    }
    int amount = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), amount);
    // The whole text must be consumed: "12x" stops at the x and is refused, as are an empty text
    // and a number too large for an int.
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return amount;
}

// Empty parts are kept, so the result has one part more than there are semicolons: "coins;5" gives
// two, "coins;" gives "coins" and an empty part, and an empty text gives one empty part. The views
// point into the caller's text, which must outlive them.
std::vector<std::string_view> SplitAtSemicolons(std::string_view text) {
    std::vector<std::string_view> parts;
    while (true) {
        const std::size_t end = text.find(';');
        parts.push_back(text.substr(0, end));
        if (end == std::string_view::npos) {
            return parts;
        }
        text.remove_prefix(end + 1);
    }
}

CurrencySettings ReadSettings(const SettingsReader& reader) {
    CurrencySettings settings;
    reader.Read("showNotEnoughCurrencyPopup", settings.showNotEnoughCurrencyPopup);
    reader.Read("notEnoughCurrencyPopupId", settings.notEnoughCurrencyPopupId);
    reader.Read("popupTitleText", settings.popupTitleText);
    reader.Read("popupMessageText", settings.popupMessageText);
    reader.Read("popupShortfallText", settings.popupShortfallText);
    reader.Read("popupShortfallOneText", settings.popupShortfallOneText);
    reader.Read("popupHasRewardAdButton", settings.popupHasRewardAdButton);
    reader.Read("rewardButtonText", settings.rewardButtonText);
    reader.Read("rewardCurrencyId", settings.rewardCurrencyId);
    reader.Read("rewardAmount", settings.rewardAmount);
    reader.Read("showRewardAdGrantedPopup", settings.showRewardAdGrantedPopup);
    reader.Read("rewardAdGrantedPopupId", settings.rewardAdGrantedPopupId);
    reader.Read("rewardAdGrantedPopupTitle", settings.rewardAdGrantedPopupTitle);
    reader.Read("rewardAdGrantedPopupMessage", settings.rewardAdGrantedPopupMessage);
    return settings;
}

// An entry without an id yields nothing, since balances, lookups and the save are all keyed by it.
// The "settings" object is optional; without it the defaults of CurrencySettings apply, under
// which a failed spend opens no popup.
std::optional<CurrencyInfo> ReadInfo(const SettingsReader& reader) {
    CurrencyInfo info;
    reader.Read("id", info.id);
    if (info.id.empty()) {
        Log::Warning("[CurrencyManager] " + reader.Where() + " names no currency id; skipped");
        return std::nullopt;
    }
    reader.Read("startingAmount", info.startingAmount);
    if (const nlohmann::json* settings = reader.Object("settings")) {
        info.settings = ReadSettings(SettingsReader(*settings, reader.Where() + " settings"));
    }
    return info;
}

std::vector<CurrencyInfo> LoadCurrencyInfos() {
    std::vector<CurrencyInfo> infos;
    const auto json = Resources::LoadSettings(kSettingsPath);
    const nlohmann::json* list =
        json ? SettingsReader(*json, kSettingsPath).List("currencyInfos") : nullptr;
    if (!list) {
        Log::Error("[CurrencyManager] No currencies in " + kSettingsPath +
                   "; the game has no coins or hints");
        return infos;
    }
    for (std::size_t i = 0; i < list->size(); ++i) {
        // The position goes into the reader's name so that a warning points at the entry, for
        // example "settings/CurrencyManager currencyInfos[2]". A skipped entry does not stop the
        // ones after it.
        const SettingsReader reader((*list)[i],
                                    kSettingsPath + " currencyInfos[" + std::to_string(i) + "]");
        if (auto info = ReadInfo(reader)) {
            infos.push_back(std::move(*info));
        }
    }
    return infos;
}
}  // namespace

void CurrencyManager::OnCreate() {
    SaveableManager::OnCreate();
    // Must come before InitSave: LoadSaveData walks this list, and with an empty one no balance
    // would be restored or started.
    currencyInfos = LoadCurrencyInfos();
    InitSave();
}

// Returns the first match, so an id listed twice uses the settings of its earlier entry. The
// pointer refers into currencyInfos and is invalid once that vector is changed.
const CurrencyInfo* CurrencyManager::FindInfo(const std::string& currencyId) const {
    const auto it =
        std::find_if(currencyInfos.begin(), currencyInfos.end(),
                     [&currencyId](const CurrencyInfo& info) { return info.id == currencyId; });
    return it == currencyInfos.end() ? nullptr : &*it;
}

bool CurrencyManager::CurrencyExists(const std::string& currencyId) const {
    // Both places must know the id: the list supplies its settings and the map its balance.
    // Callers rely on this when they index amounts_, which would otherwise create a balance of 0
    // for an unknown id.
    if (FindInfo(currencyId) && amounts_.contains(currencyId)) {
        return true;
    }
    Log::Error("[CurrencyManager] TrySpend : The given currencyId \"" + currencyId +
               "\" does not exist");
    return false;
}

int CurrencyManager::GetAmount(const std::string& currencyId) {
    return CurrencyExists(currencyId) ? amounts_[currencyId] : 0;
}

void CurrencyManager::Give(const std::string& currencyId, int amount) {
    if (!CurrencyExists(currencyId)) {
        return;
    }
    int& balance = amounts_[currencyId];
    // Added in 64 bits, because a balance of 2147483647 plus 1 would overflow an int. Here the sum
    // is 2147483648, the balance stays at 2147483647 and the difference between the two triggers
    // the warning.
    const std::int64_t sum = static_cast<std::int64_t>(balance) + amount;
    balance = InRange(sum);
    if (balance != sum) {
        Log::Warning("[CurrencyManager] Give : The balance of \"" + currencyId + "\" would be " +
                     std::to_string(sum) + ", out of range; it is set to " +
                     std::to_string(balance));
    }
    // Raised after the balance is stored, so a listener that calls GetAmount reads the new value.
    // It is raised even when the amount was 0 or clamping left the balance as it was.
    OnCurrencyChanged(currencyId);
}

void CurrencyManager::Give(const std::string& data) {
    // Only the outer blanks are trimmed here, and ParseAmount trims those around the number.
    // Blanks just before the semicolon remain part of the id.
    const std::vector<std::string_view> parts = SplitAtSemicolons(TrimBlanks(data));
    if (parts.size() != 2) {
        Log::Error("[CurrencyManager] Give(string data) : Data format incorrect: \"" + data +
                   "\", should be \"id;amount\"");
        return;
    }
    const std::optional<int> amount = ParseAmount(parts[1]);
    if (!amount) {
        Log::Error(
            "[CurrencyManager] Give(string data) : Amount must be an integer, given data: \"" +
            data + "\"");
        return;
    }
    Give(std::string(parts[0]), *amount);
}

bool CurrencyManager::TrySpend(const std::string& currencyId, int amount) {
    if (!CurrencyExists(currencyId)) {
        return false;
    }
    if (amount < 0) {
        // Spending a negative amount would be a gift that skips every check of Give.
        Log::Error("[CurrencyManager] TrySpend : The amount must not be negative, given amount: " +
                   std::to_string(amount));
        return false;
    }
    int& balance = amounts_[currencyId];
    // An amount of 0 passes even at a balance of 0, and is announced like any other spend.
    if (balance >= amount) {
        balance -= amount;
        OnCurrencyChanged(currencyId);
        return true;
    }
    // FindInfo cannot return null here, because CurrencyExists has already found the id in the
    // list.
    const CurrencySettings& settings = FindInfo(currencyId)->settings;
    if (settings.showNotEnoughCurrencyPopup && PopupManager::Exists()) {
        // The shortfall is at least 1 on this path: a balance of 3 against a price of 10 passes 7.
        ShowNotEnoughCurrencyPopup(settings, amount - balance);
    }
    return false;
}

void CurrencyManager::ShowNotEnoughCurrencyPopup(const CurrencySettings& settings,
                                                 int missing) const {
    PopupManager::Instance()->Show(settings.notEnoughCurrencyPopupId, PopupData{settings, missing});
}

SaveDictionary CurrencyManager::Save() {
    SaveDictionary amounts;
    for (const auto& [id, amount] : amounts_) {
        amounts.Set(id, amount);
    }
    return {{"amounts", std::move(amounts)}};
}

void CurrencyManager::LoadSaveData(bool exists, const nlohmann::json& node) {
    // Collects the ids that got a balance from the save. The loop below fills in only the others,
    // so a restored balance of 0 is not mistaken for a missing one.
    std::set<std::string> restored;
    if (exists) {
        restored = RestoreAmounts(node);
    }
    // A currency added since the save was written, or whose saved value was unusable, starts as
    // on a first run instead of not existing.
    for (const CurrencyInfo& info : currencyInfos) {
        if (!restored.contains(info.id)) {
            amounts_[info.id] = info.startingAmount;
        }
    }
}

std::set<std::string> CurrencyManager::RestoreAmounts(const nlohmann::json& node) {
    std::set<std::string> restored;
    StateReader reader(node);
    const nlohmann::json* amounts = reader.Object("amounts");
    if (!amounts) {
        Log::Warning(
            "[CurrencyManager] LoadSaveData : The save data has no \"amounts\" object; "
            "every currency starts at its starting amount");
        // A missing "amounts" object alone only warns; the file is copied when the reader also
        // reports damage.
        if (reader.Damaged()) {
            KeepSaveFileCopy();
        }
        return restored;
    }
    for (const auto& [id, value] : amounts->items()) {
        // Ids no longer in the settings are passed over. As Save writes only amounts_, their old
        // balances are absent from the next save.
        if (!FindInfo(id)) {
            continue;
        }
        // A fraction such as 5.5, or text, is left out of the restored set, so LoadSaveData gives
        // this currency its starting amount.
        if (!value.is_number_integer()) {
            Log::Warning("[CurrencyManager] LoadSaveData : The saved amount of \"" + id +
                         "\" is not a whole number; it starts at its starting amount");
            KeepSaveFileCopy();
            continue;
        }
        amounts_[id] = SavedAmount(value);
        // An out-of-range number still counts as restored: the currency keeps the clamped value
        // instead of going back to its starting amount.
        restored.insert(id);
        if (!IsInRange(value)) {
            Log::Warning("[CurrencyManager] LoadSaveData : The saved amount of \"" + id + "\" (" +
                         value.dump() + ") is out of range; it is set to " +
                         std::to_string(amounts_[id]));
            KeepSaveFileCopy();
        }
    }
    return restored;
}

}  // namespace tessera
