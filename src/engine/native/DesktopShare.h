#pragma once

#include <memory>

#include "engine/native/NativeClass.h"

namespace tessera {

// The desktop's "com.tarvisk.share.Share": no social app lives on a desktop, so both social
// shares report the app missing; sharing to anything else opens the image with the desktop's
// default opener, where the player picks what to do with it.
class DesktopShare {
public:
    static constexpr const char* ClassName = "com.tarvisk.share.Share";

    static std::unique_ptr<NativeClass> MakeClass();
};

}  // namespace tessera
