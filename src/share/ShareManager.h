#pragma once

#include <filesystem>
#include <string>

#include "core/SingletonComponent.h"
#include "engine/render/Texture2D.h"
#include "engine/runtime/Callback.h"
#include "share/ShareResult.h"

namespace tessera {

// Hands a finished picture to the phone: writes the image as one PNG file in the data folder,
// replaced by every share or save, and asks the native plug-in to share that file or add it to
// the gallery. The image stays the caller's.
class ShareManager final : public SingletonComponent<ShareManager> {
public:
    using SavedCallback = Delegate<void(bool saved)>;

    // Settings: the title and description of an image saved to the gallery.
    std::string androidGallaryImageName;
    std::string androidGallaryImageDescription;

    // NotShared when the image could not be written: the app is not asked then.
    ShareResult ShareToInstagram(const Texture2D& texture);
    ShareResult ShareToTwitter(const Texture2D& texture);
    // Whether the share sheet was started with the image.
    bool ShareToOther(const Texture2D& texture);
    // Calls back before it returns: saved is false when the storage permission is missing
    // (nothing is written then) or when the image could not be written or added to the gallery.
    // The picture's id names the copy in the gallery.
    void SaveImageToPhotos(const Texture2D& texture, const SavedCallback& callback,
                           const std::string& pictureId = {});

    // "{data}/images/share_image.png".
    static std::filesystem::path ShareImagePath();
    // The path of the written file; empty (logged) when it could not be written whole.
    static std::string WriteShareImage(const Texture2D& texture);

private:
    static ShareResult ShareToApp(const Texture2D& texture, bool (*share)(const std::string&));
    std::string GalleryName(const std::string& pictureId) const;
};

}  // namespace tessera
