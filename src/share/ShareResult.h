#pragma once

namespace tessera {

// How a share to a social app ended: the player is told that the app is missing only when it is,
// and that the picture could not be shared when the image never reached the app.
enum class ShareResult { Shared, AppNotInstalled, NotShared };

}  // namespace tessera
