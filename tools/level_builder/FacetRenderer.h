#pragma once

#include <cstdint>

#include "builder/RgbImage.h"

namespace tessera {

// Turns art into a stained-glass rendition of the same subject: its colour areas are cut into
// panes of about equal size by black leading that runs straight between neighbouring pane
// centres, as a glazier's cuts do, and around the subject, while the subject's own outlines and
// colours stay. Panes too narrow to tap on the colouring screen join a neighbour.
class FacetRenderer {
public:
    struct Options {
        // About how many panes the subject's colour areas are cut into.
        int panes = 800;
        std::uint64_t seed = 1;
    };

    static RgbImage Render(const RgbImage& art, const Options& options);
};

}  // namespace tessera
