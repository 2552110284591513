/*
 * Reads the aids' values from JSON into the fields, then hands them to the objects that use them:
 * one ApplyTo fills the game screen and the palette, the other a single long press. The numbers
 * are copied, so a later Read reaches an object only through another ApplyTo.
 */
#include "app/settings/PlayAidSettings.h"

#include <string>

#include "core/SettingsReader.h"
#include "engine/runtime/Log.h"
#include "screens/ColorList.h"
#include "screens/GameScreen.h"
#include "ui/LongPress.h"

namespace tessera {

namespace {
const char* const kWhere = PlayAidSettings::kSettingsFile;

// A time of zero or less would end the pulse before it shows, or make every tap a hold.
void ReadSeconds(const SettingsReader& reader, const char* key, float& field) {
    // Starts from the current value and writes back only a positive one: with findPulseSeconds at
    // 4, a read of -1 is logged and leaves 4.
    float value = field;
    reader.Read(key, value);
    if (value > 0) {
        field = value;
    } else {
        Log::Warning("The setting \"" + std::string(key) + "\" in " + kWhere +
                     " should be more than 0 seconds; keeping its default");
    }
}
}  // namespace

void PlayAidSettings::Read(const nlohmann::json& json) {
    const SettingsReader reader(json, kWhere);
    reader.Read("autoSelectNextColor", autoSelectNextColor);
    reader.Read("findRegionsLeft", findRegionsLeft);
    ReadSeconds(reader, "findPulseSeconds", findPulseSeconds);
    ReadSeconds(reader, "longPressSeconds", longPressSeconds);
}

void PlayAidSettings::ApplyTo(GameScreen& game, ColorList& colors) const {
    game.findRegionsThreshold = findRegionsLeft;
    game.findPulseSeconds = findPulseSeconds;
    colors.autoSelectNextColor = autoSelectNextColor;
}

void PlayAidSettings::ApplyTo(LongPress& press) const {
    press.seconds = longPressSeconds;
}

}  // namespace tessera
