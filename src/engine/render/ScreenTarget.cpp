/*
 * Reading the screen gives false while no target is set.
 */
#include "engine/render/ScreenTarget.h"

#include "engine/render/RenderTexture.h"

namespace tessera {

bool ScreenTarget::BindForReading() {
    return target_ && target_->BindForReading();
}

}  // namespace tessera
