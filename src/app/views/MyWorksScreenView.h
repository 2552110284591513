#pragma once

#include "engine/runtime/GameObject.h"

namespace tessera {

class MyWorksScreen;

// The works sub screen "works": the started and finished pictures in the library's tiles and
// grid, or a short note in the middle while there are none.
class MyWorksScreenView {
public:
    static MyWorksScreen* Build(GameObject* host);
};

}  // namespace tessera
