#pragma once

namespace tessera {

// How a popup opens; every popup closes with a fade.
enum class PopupAnimType { Fade = 0, Zoom = 1 };

}  // namespace tessera
