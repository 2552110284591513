/*
 * Writes a label and a value into two text elements, and does nothing unless both are set.
 */
#include "debug/StatusLine.h"

#include "engine/ui/Text.h"

namespace tessera {

void StatusLine::Set(const std::string& labelText, const std::string& valueText,
                     std::optional<Color> valueColor) {
    if (!label || !value) {
        return;
    }
    // Captured before the first recolouring, so a later call without a colour can restore the
    // original.
    if (!plainColorKnown_) {
        plainColor_ = value->GetColor();
        plainColorKnown_ = true;
    }
    label->SetText(labelText);
    value->SetText(valueText);
    value->SetColor(valueColor.value_or(plainColor_));
}

std::string StatusLine::Shown() const {
    if (!label || !value) {
        return {};
    }
    return label->GetText() + value->GetText();
}

}  // namespace tessera
