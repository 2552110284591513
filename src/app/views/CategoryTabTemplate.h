#pragma once

#include "ui/ObjectTemplate.h"

namespace tessera {

// A category tab of the library: its name, as wide as the name needs, and an accent underline
// while it is selected.
class CategoryTabTemplate {
public:
    static ObjectTemplate Make();
};

}  // namespace tessera
