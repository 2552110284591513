#include "create/OwnPicturePreview.h"

#include "ArtAnalyser.h"
#include "RasterImageLoader.h"
#include "SmallAreaMerger.h"

namespace tessera {
namespace {

constexpr Color32 kLine{40, 40, 48, 255};
constexpr Color32 kPaper{255, 255, 255, 255};

Color32 Paint(PixelClass pixelClass, const std::vector<Rgb>& fills) {
    if (pixelClass >= 0) {
        const Rgb& rgb = fills[pixelClass];
        return Color32{rgb.r, rgb.g, rgb.b, 255};
    }
    return pixelClass == kLineClass ? kLine : kPaper;
}

}  // namespace

void OwnPicturePreview::DoWork() {
    Run();
    Stop();
}

void OwnPicturePreview::Run() {
    RgbImage art;
    if (!RasterImageLoader::Load(image_.string(), kLongSide, art, error_)) {
        return;
    }
    const BuildOptions options = detail_.ToBuildOptions(kLongSide);
    ArtAnalyser::Analysis analysis = ArtAnalyser::Analyse(art, options, options.minRegionArea);
    ClassMap& classes = analysis.classified.classes;
    SmallAreaMerger::Clean(classes, {options.minRegionArea, 2, 0});
    width_ = classes.Width();
    height_ = classes.Height();
    pixels_.resize(classes.Size());
    for (std::size_t i = 0; i < classes.Size(); ++i) {
        pixels_[i] = Paint(classes[i], analysis.fills);
    }
}

}  // namespace tessera
