#pragma once

#include <any>
#include <optional>
#include <vector>

#include "engine/runtime/Callback.h"

namespace tessera {

// What a popup is opened with and what it hands back; an exact-type test of an item is
// `item.type() == typeid(T)`.
using PopupData = std::vector<std::any>;

// Told once, when the popup starts to close. outData is absent unless the closing gave some; a
// button's action word arrives as outData[0].
using PopupClosedHandler = Delegate<void(bool cancelled, const std::optional<PopupData>& outData)>;

}  // namespace tessera
