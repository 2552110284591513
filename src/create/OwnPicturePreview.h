#pragma once

#include <atomic>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "builder/BuildMonitor.h"
#include "core/Worker.h"
#include "create/CreateStage.h"
#include "create/OwnPictureBuild.h"
#include "create/OwnPictureDetail.h"
#include "engine/render/Color32.h"

namespace tessera {

// The picture a detail choice makes of an image, built whole as "Make picture" would build it and
// drawn small: the preview shows the very regions and colours the picture will have, and making
// the picture saves this build instead of building again. It runs on a thread of its own; making
// the picture from it while it runs waits for it rather than building twice. Decoding a large
// photo costs a good share of a build, so a preview hands its decoded image on to the next one of
// the same file.
class OwnPicturePreview : public Worker, private BuildMonitor {
public:
    static constexpr int kLongSide = 384;
    // The image as read at the builder's size; opaque outside the preview.
    struct Decoded;

    struct Drawing {
        int width = 0;
        int height = 0;
        // Rows from the bottom up.
        std::vector<Color32> pixels;
    };

    // `decoded`, when given, is this image as an earlier preview read it.
    OwnPicturePreview(std::filesystem::path image, OwnPictureDetail detail,
                      std::shared_ptr<const Decoded> decoded = nullptr);

    // The level's regions in their colours at the preview's size, with a line wherever two
    // regions meet, as the finished picture draws them.
    static Drawing Draw(const Level& level);

    // Builds and draws, once: a second call, from any thread, waits for the first to end.
    void Run();
    // Set once Run() has ended, built, failed or stopped; the rest is read only after it is.
    bool IsDone() const { return done_.load(); }

    const std::vector<Color32>& Pixels() const { return drawing_.pixels; }
    int Width() const { return drawing_.width; }
    int Height() const { return drawing_.height; }
    // Empty unless the image could not be read or made into a picture.
    const std::string& Error() const { return built_.error; }
    const OwnPictureBuild::Result& Built() const { return built_; }
    // Null when the image could not be read.
    const std::shared_ptr<const Decoded>& DecodedImage() const { return decoded_; }
    const std::filesystem::path& Image() const { return image_; }
    const OwnPictureDetail& Detail() const { return detail_; }

    // Where the build is, from any thread.
    CreateStage Stage() const { return static_cast<CreateStage>(stage_.load()); }
    float Progress() const { return progress_.load(); }

protected:
    void DoWork() override;
    void SetFinished() override;

private:
    void Make();
    bool Reached(BuildMonitor::Stage stage, double done) override;
    void Enter(CreateStage stage, double done);

    std::filesystem::path image_;
    OwnPictureDetail detail_;
    std::shared_ptr<const Decoded> decoded_;
    OwnPictureBuild::Result built_;
    Drawing drawing_;
    std::once_flag once_;
    std::atomic<bool> done_{false};
    std::atomic<int> stage_{0};
    std::atomic<float> progress_{0};
};

}  // namespace tessera
