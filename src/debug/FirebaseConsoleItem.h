#pragma once

#include <string>

#include "debug/DebugConsoleItem.h"

namespace tessera {

// The console's Firebase page: a tab with nothing on it, since this build talks to no Firebase
// service, kept so the console's pages are the same in every build.
class FirebaseConsoleItem : public DebugConsoleItem {
public:
    std::string GetTabName() const override { return "Firebase"; }
    void Initialize() override {}
};

}  // namespace tessera
