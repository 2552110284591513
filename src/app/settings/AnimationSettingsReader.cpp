/*
 * Reads animation curves and durations from JSON settings, and meets a value of the wrong shape
 * with a warning and a fallback: a curve leaves out what is not a key, and a duration keeps what
 * its field held before.
 */
#include "app/settings/AnimationSettingsReader.h"

#include <vector>

namespace tessera {

AnimationCurve AnimationSettingsReader::Curve(const nlohmann::json& keys,
                                              const std::string& where) {
    if (!keys.is_array()) {
        Log::Warning("The curve in " + where + " should be a list of keys; it is left empty");
        return {};
    }
    std::vector<AnimationCurve::Key> read;
    for (std::size_t i = 0; i < keys.size(); ++i) {
        const SettingsReader reader(keys[i], where + "[" + std::to_string(i) + "]");
        if (!reader.IsObject()) {
            Log::Warning("The curve key " + reader.Where() + " is not an object; skipped");
            // Only this entry is lost: a list of three whose second is a number gives a curve of
            // two keys, and the warning names index 1.
            continue;
        }
        AnimationCurve::Key key;
        reader.Read("time", key.time);
        reader.Read("value", key.value);
        reader.Read("inTangent", key.inTangent);
        reader.Read("outTangent", key.outTangent);
        read.push_back(key);
    }
    return AnimationCurve(std::move(read));
}

void AnimationSettingsReader::Duration(const SettingsReader& reader, const char* key,
                                       float& field) {
    // Reading into a copy keeps a negative value out of the field; zero is accepted.
    float value = field;
    reader.Read(key, value);
    if (value < 0) {
        Log::Warning("The setting \"" + std::string(key) + "\" in " + reader.Where() +
                     " should not be negative; keeping its default");
        return;
    }
    field = value;
}

}  // namespace tessera
