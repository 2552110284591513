#pragma once

#include "engine/runtime/GameObject.h"

namespace tessera {

class LibraryScreen;

// The library sub screen "library": the category tabs along the top, scrolling sideways when
// they do not fit, above a grid of picture tiles in two columns with generous gaps.
class LibraryScreenView {
public:
    static constexpr int Columns = 2;
    static constexpr float Gap = 48;

    static LibraryScreen* Build(GameObject* host);
};

}  // namespace tessera
