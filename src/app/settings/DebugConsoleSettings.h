#pragma once

#include <nlohmann/json.hpp>

namespace tessera {

// The shipped switches of the debug console, from settings/DebugConsoleSettings. Debugging is
// off in what ships; testers turn it on with --debug-console.
struct DebugConsoleSettings {
    static constexpr const char* kSettingsFile = "settings/DebugConsoleSettings";

    bool enableDebugging = false;
    bool enableTextColor = true;

    void Read(const nlohmann::json& json);
};

}  // namespace tessera
