#pragma once

#include "ui/ObjectTemplate.h"

namespace tessera {

// The picture tile of the library and the works screen: a white rounded card holding the
// picture in its current colouring (a plain card with a soft ring while its file loads), an
// accent dot once it is started, a check once it is finished, and for a locked picture a lock
// badge and the coin price. The tile fills its grid cell.
class LevelTileTemplate {
public:
    static ObjectTemplate Make();
    // A tile of a fixed size, for a row laid out by a layout group.
    static ObjectTemplate Make(Vector2 size);
};

}  // namespace tessera
