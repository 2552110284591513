#pragma once

#include "engine/ui/Graphic.h"

namespace tessera {

// Takes taps and drags over its rectangle without drawing anything, for the gaps of a scroll
// view or a button larger than what it shows: an invisible image would still cost its pixels.
class TouchArea final : public Graphic {
protected:
    void OnPopulateMesh(Mesh& mesh) override { mesh.Clear(); }
};

}  // namespace tessera
