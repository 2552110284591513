#pragma once

#include <string>

namespace tessera {

// The bridge to the phone's share and gallery plug-in: each call looks the plug-in's class up
// afresh and calls one of its static methods. A call that cannot reach the plug-in logs and
// reports failure.
class NativePlugin {
public:
    static constexpr const char* ShareClass = "com.tarvisk.share.Share";
    static constexpr const char* UtilsClass = "com.tarvisk.utils.Utils";
    static constexpr const char* StoragePermission = "android.permission.WRITE_EXTERNAL_STORAGE";

    static bool IsPluginAvailable();
    // False when the app is not installed.
    static bool ShareToTwitter(const std::string& path);
    static bool ShareToInstagram(const std::string& path);
    // Whether the system's share sheet (on the desktop, the default opener) was started.
    static bool ShareToOther(const std::string& path);
    static bool HasStoragePermission();
    // Whether the image was added to the gallery.
    static bool SaveImageToGallery(const std::string& path, const std::string& name,
                                   const std::string& description);
};

}  // namespace tessera
