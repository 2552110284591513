#pragma once

#include <map>
#include <string>

#include <nlohmann/json.hpp>

#include "ui/AnimationCurve.h"
#include "ui/PopupAnimType.h"

namespace tessera {

class Popup;

// How the popups open and whether the back key closes them, from
// settings/PopupAnimationSettings: a "default" entry and, under "popups", entries for single
// popup ids, each with "canAndroidBackClosePopup", "animDuration" (seconds), "animType" (0 fade,
// 1 zoom) and "animCurve" (the easing of the zoom).
struct PopupAnimationSettings {
    static constexpr const char* kSettingsFile = "settings/PopupAnimationSettings";

    struct Entry {
        bool canAndroidBackClosePopup = true;
        float animDuration = 0.25f;
        PopupAnimType animType = PopupAnimType::Zoom;
        AnimationCurve animCurve;
    };

    Entry defaults;
    std::map<std::string, Entry> popups;

    void Read(const nlohmann::json& json);
    // The popup's own entry when it has one, else the default.
    const Entry& For(const std::string& popupId) const;
    void ApplyTo(Popup& popup, const std::string& popupId) const;
};

}  // namespace tessera
