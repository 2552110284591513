/*
 * Turns an image into a level and its serialised bytes. Run loads the file and passes the pixels
 * to Build, which can also be called directly. Problems found here come back in the result: a
 * failed load or a picture with nothing to colour sets the error, a stopped build sets its own
 * flag.
 */
#include "create/OwnPictureBuild.h"

#include "builder/LevelBuilder.h"
#include "builder/LevelBytesWriter.h"
#include "builder/RasterImageLoader.h"

namespace tessera {
namespace {

int CountColorable(const Level& level) {
    int count = 0;
    for (const LevelRegion& region : level.regions) {
        count += region.colorIndex >= 0 ? 1 : 0;
    }
    return count;
}

}  // namespace

OwnPictureBuild::Result OwnPictureBuild::Run(const std::filesystem::path& image,
                                             const OwnPictureDetail& detail,
                                             BuildMonitor* monitor) {
    RgbImage art;
    std::string error;
    if (!RasterImageLoader::Load(image.string(), OwnPictureDetail::kLongSide, art, error)) {
        return Result{.error = error};
    }
    return Build(art, detail, monitor);
}

OwnPictureBuild::Result OwnPictureBuild::Build(const RgbImage& art, const OwnPictureDetail& detail,
                                               BuildMonitor* monitor) {
    Result result;
    LevelBuilder::Result built = LevelBuilder::Build(art, detail.ToBuildOptions(), monitor);
    // Tested before the count, so a stopped build is not reported as an image without areas.
    if (built.stopped) {
        result.stopped = true;
        return result;
    }
    result.colorableRegions = CountColorable(built.level);
    if (result.colorableRegions == 0) {
        result.error = "the image has no areas to colour";
        return result;
    }
    result.bytes = LevelBytesWriter::Write(built.level);
    result.width = built.level.width;
    result.height = built.level.height;
    result.colors = static_cast<int>(built.level.colors.size());
    // The level is moved last because the bytes, size and colour count are read from it.
    result.level = std::move(built.level);
    return result;
}

}  // namespace tessera
