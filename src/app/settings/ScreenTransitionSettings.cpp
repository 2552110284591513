/*
 * Reads a default show and hide pair and then the pairs of single screens, each laid over a copy
 * of the default, so the default must come first. ApplyTo picks the pair by the screen's id and
 * copies its motion into the screen's two transitions, leaving their events alone.
 */
#include "app/settings/ScreenTransitionSettings.h"

#include "app/settings/AnimationSettingsReader.h"
#include "engine/runtime/Log.h"
#include "ui/Screen.h"

namespace tessera {

namespace {
const std::string kWhere = ScreenTransitionSettings::kSettingsFile;

void ReadTransition(const nlohmann::json& json, const std::string& where, TransitionInfo& info) {
    const SettingsReader reader(json, where);
    reader.Read("animate", info.animate);
    // The bounds here and below are the highest numbers accepted: an animationType of 2 is logged
    // and leaves the type as it was.
    AnimationSettingsReader::Choice(reader, "animationType", 1, info.animationType);
    AnimationSettingsReader::Duration(reader, "animationDuration", info.animationDuration);
    AnimationSettingsReader::Choice(reader, "animationStyle", 3, info.animationStyle);
    if (const nlohmann::json* curve = reader.List("animationCurve")) {
        info.animationCurve = AnimationSettingsReader::Curve(*curve, where + " animationCurve");
    }
}

// Everything but the transition's event, whose listeners belong to the scene.
void TakeMotion(const TransitionInfo& from, TransitionInfo& to) {
    // Copied field by field because assigning the whole struct would overwrite the event too. A
    // motion field added to TransitionInfo needs a line here, or its setting never reaches a
    // screen.
    to.animate = from.animate;
    to.animationType = from.animationType;
    to.animationDuration = from.animationDuration;
    to.animationStyle = from.animationStyle;
    to.animationCurve = from.animationCurve;
}

void ReadPair(const nlohmann::json& json, const std::string& where,
              ScreenTransitionSettings::Pair& pair) {
    const SettingsReader reader(json, where);
    // The two halves are independent: an entry with only "hide" keeps the default's "show".
    if (const nlohmann::json* show = reader.Object("show")) {
        ReadTransition(*show, where + " show", pair.show);
    }
    if (const nlohmann::json* hide = reader.Object("hide")) {
        ReadTransition(*hide, where + " hide", pair.hide);
    }
}
}  // namespace

void ScreenTransitionSettings::Read(const nlohmann::json& json) {
    const SettingsReader reader(json, kWhere);
    if (const nlohmann::json* fallback = reader.Object("default")) {
        ReadPair(*fallback, kWhere + " default", defaults);
    }
    const nlohmann::json* perScreen = reader.Object("screens");
    if (!perScreen) {
        return;
    }
    for (const auto& [id, pair] : perScreen->items()) {
        const std::string where = kWhere + " screens." + id;
        if (!pair.is_object()) {
            Log::Warning("The screen entry " + where + " should be an object; skipped");
            continue;
        }
        Pair read = defaults;
        ReadPair(pair, where, read);
        // A repeated Read replaces pairs by id; ids that the new JSON does not mention keep their
        // earlier pair.
        screens[id] = read;
    }
}

const ScreenTransitionSettings::Pair& ScreenTransitionSettings::For(
    const std::string& screenId) const {
    const auto it = screens.find(screenId);
    return it != screens.end() ? it->second : defaults;
}

void ScreenTransitionSettings::ApplyTo(Screen& screen) const {
    // The lookup goes by id, so the screen needs its id before this call; an id without an entry
    // gets the default pair.
    const Pair& pair = For(screen.Id());
    TakeMotion(pair.show, screen.showTransition);
    TakeMotion(pair.hide, screen.hideTransition);
}

}  // namespace tessera
