/*
 * Answers the permission and gallery calls by name, checking the argument count before handing
 * over to GalleryFolder.
 */
#include "engine/native/DesktopUtils.h"

#include "engine/native/GalleryFolder.h"
#include "engine/runtime/Log.h"

namespace tessera {

namespace {
// The permission's name is not looked at. Asking can create the gallery folder, because IsWritable
// makes it when absent.
bool HasPermission(std::span<const std::string> args) {
    if (args.size() != 1) {
        Log::Error("[NativePlugin] hasPermission takes the permission name only");
        return false;
    }
    return GalleryFolder::IsWritable();
}

// The description has no place in a desktop folder; the name titles the file.
bool SaveImageToGallery(std::span<const std::string> args) {
    // All three are required, though the third is never read.
    if (args.size() != 3) {
        Log::Error("[NativePlugin] saveImageToGallery takes the path, a name and a description");
        return false;
    }
    return GalleryFolder::SaveCopy(args[0], args[1], Time::UtcNow()).has_value();
}
}  // namespace

std::unique_ptr<NativeClass> DesktopUtils::MakeClass() {
    auto made = std::make_unique<NativeClass>(ClassName);
    made->AddStaticMethod("hasPermission", HasPermission);
    made->AddStaticMethod("saveImageToGallery", SaveImageToGallery);
    return made;
}

}  // namespace tessera
