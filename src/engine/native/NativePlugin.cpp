/*
 * Turns share and gallery requests into calls of static plug-in methods by name. Each wrapper
 * packs its strings into an array in a fixed order, and Call finds the class and runs the method.
 * No state is kept between calls, so a plug-in switched off in between is noticed at the next one.
 */
#include "engine/native/NativePlugin.h"

#include <array>
#include <span>

#include "engine/native/NativeClasses.h"
#include "engine/runtime/Log.h"

namespace tessera {

namespace {
const std::string kMissing = "[NativePlugin] SharePlugin has not been imported.";

// A missing class and an empty answer from CallStatic both come out as false, so the caller cannot
// tell them from a method that answered false; only the log can.
bool Call(const char* className, const std::string& method, std::span<const std::string> args) {
    const NativeClass* found = NativeClasses::Find(className);
    if (!found) {
        Log::Error(kMissing);
        return false;
    }
    return found->CallStatic(method, args).value_or(false);
}
}  // namespace

bool NativePlugin::IsPluginAvailable() {
    // Both classes must be found, since sharing goes through one and permissions and the gallery
    // through the other.
    if (!NativeClasses::Find(ShareClass) || !NativeClasses::Find(UtilsClass)) {
        Log::Error(kMissing);
        return false;
    }
    return true;
}

bool NativePlugin::ShareToTwitter(const std::string& path) {
    const std::array<std::string, 2> args{"", path};
    return Call(ShareClass, "shareToTwitter", args);
}

bool NativePlugin::ShareToInstagram(const std::string& path) {
    const std::array<std::string, 2> args{"", path};
    return Call(ShareClass, "shareToInstagram", args);
}

bool NativePlugin::ShareToOther(const std::string& path) {
    const std::array<std::string, 1> args{path};
    return Call(ShareClass, "shareToOther", args);
}

bool NativePlugin::HasStoragePermission() {
    const std::array<std::string, 1> args{StoragePermission};
    return Call(UtilsClass, "hasPermission", args);
}

bool NativePlugin::SaveImageToGallery(const std::string& path, const std::string& name,
                                      const std::string& description) {
    const std::array<std::string, 3> args{path, name, description};
    return Call(UtilsClass, "saveImageToGallery", args);
}

}  // namespace tessera
