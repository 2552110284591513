#pragma once

#include <optional>
#include <string>

#include "engine/runtime/Color.h"
#include "engine/runtime/Component.h"

namespace tessera {

class Text;

// A line of a console page: a label and its value, the value in a colour of its own when it
// carries one (green for yes, red for no).
class StatusLine : public Component {
public:
    Text* label = nullptr;
    Text* value = nullptr;

    void Set(const std::string& labelText, const std::string& valueText,
             std::optional<Color> valueColor = std::nullopt);
    // The line as one string, label then value.
    std::string Shown() const;

private:
    Color plainColor_ = Color::White();
    bool plainColorKnown_ = false;
};

}  // namespace tessera
