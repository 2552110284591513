/*
 * Hands a picture to other apps or to the photo gallery through the native plug-in. Every route
 * first encodes the texture and writes it to the one share file, then passes that file's path on.
 * An empty path from WriteShareImage means the image could not be written, and the plug-in is then
 * not called. Since the file is shared by all routes, each new request replaces the image of the
 * one before.
 */
#include "share/ShareManager.h"

#include "engine/native/NativePlugin.h"
#include "engine/runtime/Application.h"
#include "engine/runtime/FileWriter.h"
#include "engine/runtime/Log.h"

namespace tessera {

namespace {
const char* const kTag = "[ShareManager] ";

}  // namespace

std::filesystem::path ShareManager::ShareImagePath() {
    const std::filesystem::path folder =
        std::filesystem::path(Application::PersistentDataPath()) / "images";
    return folder / "share_image.png";
}

// The file writer replaces the share file only when the new image is whole, so a full disk
// never leaves a cut image for the plug-in to send.
std::string ShareManager::WriteShareImage(const Texture2D& texture) {
    const std::vector<std::uint8_t> png = texture.EncodeToPNG();
    if (png.empty()) {
        Log::Error(std::string(kTag) + "Could not encode the share image.");
        return {};
    }
    const FileWriteResult written = FileWriter::Replace(ShareImagePath(), png);
    if (!written.Written()) {
        Log::Error(std::string(kTag) + written.failure);
        return {};
    }
    // The path comes from the writer's result, so callers pass on the file that was really
    // written.
    return written.written.string();
}

ShareResult ShareManager::ShareToInstagram(const Texture2D& texture) {
    return ShareToApp(texture, &NativePlugin::ShareToInstagram);
}

ShareResult ShareManager::ShareToTwitter(const Texture2D& texture) {
    return ShareToApp(texture, &NativePlugin::ShareToTwitter);
}

ShareResult ShareManager::ShareToApp(const Texture2D& texture, bool (*share)(const std::string&)) {
    const std::string path = WriteShareImage(texture);
    if (path.empty()) {
        return ShareResult::NotShared;
    }
    // Any false from the plug-in is reported as AppNotInstalled; a failure to write the image has
    // already returned NotShared above.
    return share(path) ? ShareResult::Shared : ShareResult::AppNotInstalled;
}

bool ShareManager::ShareToOther(const Texture2D& texture) {
    const std::string path = WriteShareImage(texture);
    return !path.empty() && NativePlugin::ShareToOther(path);
}

void ShareManager::SaveImageToPhotos(const Texture2D& texture, const SavedCallback& callback,
                                     const std::string& pictureId) {
    bool saved = false;
    // Without the permission nothing is encoded or written, but the callback still runs and gets
    // false.
    if (NativePlugin::HasStoragePermission()) {
        const std::string path = WriteShareImage(texture);
        saved = !path.empty() && NativePlugin::SaveImageToGallery(path, GalleryName(pictureId),
                                                                  androidGallaryImageDescription);
    }
    if (callback) {
        callback(saved);
    }
}

std::string ShareManager::GalleryName(const std::string& pictureId) const {
    // The underscore only joins two non-empty parts: "Art" and "12" give "Art_12", while "Art"
    // with no id stays "Art".
    if (androidGallaryImageName.empty() || pictureId.empty()) {
        return androidGallaryImageName + pictureId;
    }
    return androidGallaryImageName + "_" + pictureId;
}

}  // namespace tessera
