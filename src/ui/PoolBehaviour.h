#pragma once

namespace tessera {

// How a pool hides the instances it keeps: deactivated, or active behind a fully transparent,
// input-blind visibility group (cheaper to bring back, and their routines keep running).
enum class PoolBehaviour { Deactivate = 0, VisibilityGroup = 1 };

}  // namespace tessera
