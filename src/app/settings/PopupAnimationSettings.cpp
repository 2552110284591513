/*
 * Turns the popup settings into one default entry and a map of entries by popup id, then copies
 * the matching entry's four values onto a popup. The default has to be read before the single
 * entries, because each of those begins as a copy of it.
 */
#include "app/settings/PopupAnimationSettings.h"

#include "app/settings/AnimationSettingsReader.h"
#include "ui/Popup.h"

namespace tessera {

namespace {
// A std::string rather than a char pointer, so that the + below can append the entry's name.
const std::string kWhere = PopupAnimationSettings::kSettingsFile;

void ReadEntry(const nlohmann::json& json, const std::string& where,
               PopupAnimationSettings::Entry& entry) {
    const SettingsReader reader(json, where);
    reader.Read("canAndroidBackClosePopup", entry.canAndroidBackClosePopup);
    AnimationSettingsReader::Duration(reader, "animDuration", entry.animDuration);
    AnimationSettingsReader::Choice(reader, "animType", 1, entry.animType);
    // Without a list the curve already in the entry stays; a list replaces the whole curve, and
    // its keys are not merged with the old ones.
    if (const nlohmann::json* curve = reader.List("animCurve")) {
        entry.animCurve = AnimationSettingsReader::Curve(*curve, where + " animCurve");
    }
}
}  // namespace

void PopupAnimationSettings::Read(const nlohmann::json& json) {
    const SettingsReader reader(json, kWhere);
    if (const nlohmann::json* fallback = reader.Object("default")) {
        ReadEntry(*fallback, kWhere + " default", defaults);
    }
    const nlohmann::json* perPopup = reader.Object("popups");
    if (!perPopup) {
        return;
    }
    for (const auto& [id, entry] : perPopup->items()) {
        const SettingsReader entryReader(entry, kWhere + " popups." + id);
        if (!entryReader.IsObject()) {
            Log::Warning("The popup entry " + entryReader.Where() +
                         " should be an object; skipped");
            continue;
        }
        // With a default animDuration of 0.4, an entry that only sets animType keeps 0.4 beside
        // its own type.
        Entry read = defaults;
        ReadEntry(entry, entryReader.Where(), read);
        popups[id] = read;
    }
}

// The reference points into this object, so it must not outlive it.
const PopupAnimationSettings::Entry& PopupAnimationSettings::For(const std::string& popupId) const {
    const auto it = popups.find(popupId);
    return it != popups.end() ? it->second : defaults;
}

void PopupAnimationSettings::ApplyTo(Popup& popup, const std::string& popupId) const {
    const Entry& entry = For(popupId);
    popup.canAndroidBackClosePopup = entry.canAndroidBackClosePopup;
    popup.animDuration = entry.animDuration;
    popup.animType = entry.animType;
    popup.animCurve = entry.animCurve;
}

}  // namespace tessera
