#pragma once

#include "engine/ui/LinearLayoutGroup.h"

namespace tessera {

// Children stacked top to bottom.
class VerticalLayoutGroup final : public LinearLayoutGroup {
public:
    VerticalLayoutGroup() : LinearLayoutGroup(Axis::Vertical) {}
};

}  // namespace tessera
