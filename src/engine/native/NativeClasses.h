#pragma once

#include <string>

#include "engine/native/NativeClass.h"

namespace tessera {

// The bridge's look-up of plug-in classes by their full name. On the desktop the classes are our
// own; the plug-in counts as missing when the build leaves it out or TESSERA_NO_SHARE_PLUGIN is
// set to anything but "0", so the paths of a phone without it can be played too.
class NativeClasses {
public:
    static constexpr const char* DisableVariable = "TESSERA_NO_SHARE_PLUGIN";

    // Null when the class cannot be reached.
    static const NativeClass* Find(const std::string& name);
};

}  // namespace tessera
