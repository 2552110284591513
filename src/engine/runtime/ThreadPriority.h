#pragma once

namespace tessera {

// Work the player only watches through a progress bar yields the cores to the frame loop: on a
// two-core machine a build at the frame loop's own priority takes its time slices and frames stall.
void LowerCurrentThreadPriority();

}  // namespace tessera
