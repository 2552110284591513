#pragma once

namespace tessera {

// Where a popup is in its open and close cycle. The names and numbers are the scene's own.
enum class PopupState { Shown = 0, Hidden = 1, Showing = 2, Hidding = 3 };

}  // namespace tessera
