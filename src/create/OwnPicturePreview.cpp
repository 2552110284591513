#include "create/OwnPicturePreview.h"

#include "builder/ArtAnalyser.h"
#include "builder/RasterImageLoader.h"
#include "builder/SmallAreaMerger.h"

namespace tessera {

struct OwnPicturePreview::Decoded {
    RgbImage art;
};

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

// The picture will have a line wherever two regions meet; the preview draws one there too, so
// it shows the regions to colour and not only the colours.
bool OnBorder(const ClassMap& classes, int x, int y) {
    const PixelClass here = classes.At(x, y);
    return (x + 1 < classes.Width() && classes.At(x + 1, y) != here) ||
           (y + 1 < classes.Height() && classes.At(x, y + 1) != here);
}

}  // namespace

void OwnPicturePreview::DoWork() {
    Run();
    Stop();
}

void OwnPicturePreview::Run() {
    if (!decoded_) {
        auto decoded = std::make_shared<Decoded>();
        if (!RasterImageLoader::Load(image_.string(), kLongSide, decoded->art, error_)) {
            return;
        }
        decoded_ = std::move(decoded);
    }
    const RgbImage& art = decoded_->art;
    const BuildOptions options = detail_.ToBuildOptions(kLongSide);
    ArtAnalyser::Analysis analysis = ArtAnalyser::Analyse(art, options, options.minRegionArea);
    ClassMap& classes = analysis.classified.classes;
    SmallAreaMerger::Clean(classes, {options.minRegionArea, 2, 0});
    width_ = classes.Width();
    height_ = classes.Height();
    pixels_.resize(classes.Size());
    for (int y = 0; y < height_; ++y) {
        for (int x = 0; x < width_; ++x) {
            const PixelClass here = classes.At(x, y);
            const std::size_t i = static_cast<std::size_t>(y) * width_ + x;
            pixels_[i] = OnBorder(classes, x, y) ? kLine : Paint(here, analysis.fills);
        }
    }
}

}  // namespace tessera
