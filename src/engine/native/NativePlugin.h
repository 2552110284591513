#pragma once

#include "engine/runtime/Log.h"

namespace tessera {

// The bridge to the phone's share and gallery plug-in. The desktop build has no plug-in yet, so
// it reports the plug-in missing and the game hides everything that would need it.
class NativePlugin {
public:
    static bool IsPluginAvailable() {
        Log::Error("[NativePlugin] SharePlugin has not been imported.");
        return false;
    }
};

}  // namespace tessera
