#pragma once

#include <nlohmann/json.hpp>

namespace tessera {

class ColorList;
class GameScreen;
class LongPress;

// The tuned values of the colouring screen's aids, from settings/PlayAidSettings: whether the
// palette moves on by itself once the selected colour is finished, when the control that finds
// the last blank regions is offered, how long those regions pulse, and how long a press must
// last to count as held (the hint button's and the swatches').
struct PlayAidSettings {
    static constexpr const char* kSettingsFile = "settings/PlayAidSettings";

    bool autoSelectNextColor = true;
    int findRegionsLeft = 5;
    float findPulseSeconds = 4;
    float longPressSeconds = 0.5f;

    void Read(const nlohmann::json& json);
    void ApplyTo(GameScreen& game, ColorList& colors) const;
    void ApplyTo(LongPress& press) const;
};

}  // namespace tessera
