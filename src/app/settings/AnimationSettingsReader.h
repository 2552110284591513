#pragma once

#include <string>

#include <nlohmann/json.hpp>

#include "core/SettingsReader.h"
#include "engine/runtime/Log.h"
#include "ui/AnimationCurve.h"

namespace tessera {

// The animation values of settings files that need more than a type check: easing curves,
// durations and enumerations stored as their numbers.
class AnimationSettingsReader {
public:
    // A curve authored as a list of keys, each {"time", "value", "inTangent", "outTangent"}
    // (missing numbers are 0). A key that is not an object is logged and skipped; anything but
    // a list leaves the curve empty, with a log line.
    static AnimationCurve Curve(const nlohmann::json& keys, const std::string& where);

    // Seconds; a negative length is logged and keeps the default.
    static void Duration(const SettingsReader& reader, const char* key, float& field);

    // An enumeration from 0 to `last`; a number outside it is logged and keeps the default.
    template <class Enum>
    static void Choice(const SettingsReader& reader, const char* key, int last, Enum& field) {
        int value = static_cast<int>(field);
        reader.Read(key, value);
        if (value < 0 || value > last) {
            Log::Warning("The setting \"" + std::string(key) + "\" in " + reader.Where() +
                         " should be 0 to " + std::to_string(last) + "; keeping its default");
            return;
        }
        field = static_cast<Enum>(value);
    }
};

}  // namespace tessera
