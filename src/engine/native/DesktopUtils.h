#pragma once

#include <memory>

#include "engine/native/NativeClass.h"

namespace tessera {

// The desktop's "com.tarvisk.utils.Utils": the storage permission is whether the gallery folder
// can be written, and saving to the gallery copies the image into it.
class DesktopUtils {
public:
    static constexpr const char* ClassName = "com.tarvisk.utils.Utils";

    static std::unique_ptr<NativeClass> MakeClass();
};

}  // namespace tessera
