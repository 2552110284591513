#include "share/ShareManager.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <system_error>

#include "engine/native/NativePlugin.h"
#include "engine/runtime/Application.h"
#include "engine/runtime/Log.h"

namespace tessera {

namespace {
const char* const kTag = "[ShareManager] ";

bool WriteBytes(const std::filesystem::path& file, const std::vector<std::uint8_t>& bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    out.close();
    return static_cast<bool>(out);
}
}  // namespace

std::filesystem::path ShareManager::ShareImagePath() {
    const std::filesystem::path folder =
        std::filesystem::path(Application::PersistentDataPath()) / "images";
    return folder / "share_image.png";
}

// The image goes to a temporary file first and replaces the share file only when whole, so a
// full disk never leaves a cut image for the plug-in to send.
std::string ShareManager::WriteShareImage(const Texture2D& texture) {
    const std::filesystem::path file = ShareImagePath();
    std::error_code error;
    std::filesystem::create_directories(file.parent_path(), error);
    if (error) {
        Log::Error(std::string(kTag) + "Could not make " + file.parent_path().string() + ": " +
                   error.message());
        return {};
    }
    const std::vector<std::uint8_t> png = texture.EncodeToPNG();
    if (png.empty()) {
        Log::Error(std::string(kTag) + "Could not encode the share image.");
        return {};
    }
    std::filesystem::path temp = file;
    temp += ".part";
    if (!WriteBytes(temp, png)) {
        Log::Error(std::string(kTag) + "Could not write " + temp.string() + ": " +
                   std::strerror(errno));
        std::filesystem::remove(temp, error);
        return {};
    }
    std::filesystem::rename(temp, file, error);
    if (error) {
        Log::Error(std::string(kTag) + "Could not write " + file.string() + ": " + error.message());
        std::filesystem::remove(temp, error);
        return {};
    }
    return file.string();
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
    return share(path) ? ShareResult::Shared : ShareResult::AppNotInstalled;
}

bool ShareManager::ShareToOther(const Texture2D& texture) {
    const std::string path = WriteShareImage(texture);
    return !path.empty() && NativePlugin::ShareToOther(path);
}

void ShareManager::SaveImageToPhotos(const Texture2D& texture, const SavedCallback& callback,
                                     const std::string& pictureId) {
    bool saved = false;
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
    if (androidGallaryImageName.empty() || pictureId.empty()) {
        return androidGallaryImageName + pictureId;
    }
    return androidGallaryImageName + "_" + pictureId;
}

}  // namespace tessera
