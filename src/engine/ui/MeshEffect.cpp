/*
 * Passes an effect's change on to its graphic, if there is one.
 */
#include "engine/ui/MeshEffect.h"

#include "engine/ui/Graphic.h"

namespace tessera {

void MeshEffect::SetGraphicDirty() {
    if (Graphic* graphic = GetComponent<Graphic>()) {
        graphic->SetVerticesDirty();
    }
}

}  // namespace tessera
