#include "create/OwnPicturePreview.h"

#include <algorithm>

#include "builder/RasterImageLoader.h"
#include "builder/RegionRaster.h"

namespace tessera {

struct OwnPicturePreview::Decoded {
    RgbImage art;
};

namespace {

constexpr Color32 kLine{40, 40, 48, 255};
constexpr Color32 kPaper{255, 255, 255, 255};

// Pixels no region covers are the lines between regions; a region without a colour is paper.
Color32 Paint(const Level& level, std::int32_t owner) {
    if (owner < 0) {
        return kLine;
    }
    const std::int32_t color = level.regions[owner].colorIndex;
    if (color < 0 || color >= static_cast<std::int32_t>(level.colors.size())) {
        return kPaper;
    }
    const Rgb& rgb = level.colors[color];
    return Color32{rgb.r, rgb.g, rgb.b, 255};
}

// At the preview's size the gaps between regions are narrower than a pixel; a line is drawn
// wherever two regions meet, so the preview shows the regions to colour and not only the colours.
bool OnBorder(const Grid<std::int32_t>& owners, int x, int y) {
    const std::int32_t here = owners.At(x, y);
    return (x + 1 < owners.Width() && owners.At(x + 1, y) != here) ||
           (y + 1 < owners.Height() && owners.At(x, y + 1) != here);
}

CreateStage FromBuildStage(BuildMonitor::Stage stage) {
    switch (stage) {
        case BuildMonitor::Stage::Colors:
            return CreateStage::Colors;
        case BuildMonitor::Stage::Cleaning:
            return CreateStage::Cleaning;
        case BuildMonitor::Stage::Regions:
            return CreateStage::Regions;
        case BuildMonitor::Stage::Outlines:
            break;
    }
    return CreateStage::Outlines;
}

}  // namespace

OwnPicturePreview::OwnPicturePreview(std::filesystem::path image, OwnPictureDetail detail,
                                     std::shared_ptr<const Decoded> decoded)
    : Worker(Urgency::Background),
      image_(std::move(image)),
      detail_(detail),
      decoded_(std::move(decoded)) {}

OwnPicturePreview::Drawing OwnPicturePreview::Draw(const Level& level) {
    const int longSide = std::max(level.width, level.height);
    if (longSide <= 0) {
        return {};
    }
    const Grid<std::int32_t> owners =
        RegionRaster::Draw(level, static_cast<double>(kLongSide) / longSide);
    Drawing drawing{owners.Width(), owners.Height(), {}};
    drawing.pixels.resize(owners.Size());
    for (int y = 0; y < drawing.height; ++y) {
        for (int x = 0; x < drawing.width; ++x) {
            drawing.pixels[static_cast<std::size_t>(y) * drawing.width + x] =
                OnBorder(owners, x, y) ? kLine : Paint(level, owners.At(x, y));
        }
    }
    return drawing;
}

void OwnPicturePreview::DoWork() {
    Run();
    Stop();
}

// A stop asked for before the thread's first pass skips the work: the build counts as stopped,
// also for a job that would make the picture from it later.
void OwnPicturePreview::SetFinished() {
    std::call_once(once_, [this] {
        built_.stopped = true;
        done_.store(true);
    });
    Worker::SetFinished();
}

void OwnPicturePreview::Run() {
    std::call_once(once_, [this] {
        Make();
        done_.store(true);
    });
}

void OwnPicturePreview::Make() {
    Enter(CreateStage::Reading, 0);
    if (!decoded_) {
        auto decoded = std::make_shared<Decoded>();
        if (!RasterImageLoader::Load(image_.string(), OwnPictureDetail::kLongSide, decoded->art,
                                     built_.error)) {
            return;
        }
        decoded_ = std::move(decoded);
    }
    built_ = OwnPictureBuild::Build(decoded_->art, detail_, this);
    if (built_.Succeeded()) {
        drawing_ = Draw(built_.level);
    }
}

bool OwnPicturePreview::Reached(BuildMonitor::Stage stage, double done) {
    Enter(FromBuildStage(stage), done);
    return !IsStopping();
}

void OwnPicturePreview::Enter(CreateStage stage, double done) {
    stage_.store(static_cast<int>(stage));
    progress_.store(CreateStageProgress(stage, done));
}

}  // namespace tessera
