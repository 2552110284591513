#pragma once

#include <string>

#include "engine/runtime/Component.h"

namespace tessera {

// One page of the debug console beside its log: the console gives it a tab named after it and
// initialises it once, before the first frame.
class DebugConsoleItem : public Component {
public:
    virtual std::string GetTabName() const = 0;
    virtual void Initialize() = 0;
};

}  // namespace tessera
