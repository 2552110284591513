#pragma once

#include <map>
#include <string>

#include <nlohmann/json.hpp>

#include "ui/TransitionInfo.h"

namespace tessera {

class Screen;

// How the screens come and go, from settings/ScreenTransitionSettings: a "default" pair of
// transitions and, under "screens", pairs for single screen ids. Each pair is {"show": ...,
// "hide": ...} with the fields of a transition ("animate", "animationType" 0 fade or 1 swipe,
// "animationDuration" in seconds, "animationStyle" 0 linear to 3 custom, "animationCurve").
struct ScreenTransitionSettings {
    static constexpr const char* kSettingsFile = "settings/ScreenTransitionSettings";

    struct Pair {
        TransitionInfo show;
        TransitionInfo hide;
    };

    Pair defaults;
    std::map<std::string, Pair> screens;

    void Read(const nlohmann::json& json);
    // The screen's own pair when it has one, else the default.
    const Pair& For(const std::string& screenId) const;
    void ApplyTo(Screen& screen) const;
};

}  // namespace tessera
