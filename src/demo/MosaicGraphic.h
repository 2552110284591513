#pragma once

#include "engine/ui/Graphic.h"

namespace tessera::demo {

// A custom mesh graphic: a grid of columns x rows cells, two triangles each, with soft pastel
// colours per vertex, like a picture waiting to be coloured in.
class MosaicGraphic final : public Graphic {
public:
    void SetGrid(int columns, int rows);
    int TriangleCount() const { return columns_ * rows_ * 2; }

protected:
    void OnPopulateMesh(Mesh& mesh) override;

private:
    int columns_ = 10;
    int rows_ = 10;
};

}  // namespace tessera::demo
