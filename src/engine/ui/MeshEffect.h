#pragma once

#include "engine/render/Mesh.h"
#include "engine/runtime/Component.h"

namespace tessera {

class Graphic;

// Changes the mesh of the graphic on the same element after the graphic built it, in the order
// the effects were added.
class MeshEffect : public Component {
public:
    virtual void ModifyMesh(Mesh& mesh) = 0;

protected:
    // Asks the graphic to rebuild, so a changed setting shows.
    void SetGraphicDirty();

    void OnEnable() override { SetGraphicDirty(); }
    void OnDisable() override { SetGraphicDirty(); }
};

}  // namespace tessera
