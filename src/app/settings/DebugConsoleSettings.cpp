/*
 * Fills both switches from the parsed JSON, giving the reader the settings file's path as its
 * location.
 */
#include "app/settings/DebugConsoleSettings.h"

#include "core/SettingsReader.h"

namespace tessera {

void DebugConsoleSettings::Read(const nlohmann::json& json) {
    const SettingsReader reader(json, kSettingsFile);
    reader.Read("enableDebugging", enableDebugging);
    reader.Read("enableTextColor", enableTextColor);
}

}  // namespace tessera
