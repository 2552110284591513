#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "core/Worker.h"
#include "create/OwnPictureDetail.h"
#include "engine/render/Color32.h"

namespace tessera {

// A small, quick look at what a detail choice makes of an image: its colours after quantising,
// specks merged, strokes as black lines. Made on a thread of its own each time the detail
// changes; the view shows the pixels once it has finished.
class OwnPicturePreview : public Worker {
public:
    static constexpr int kLongSide = 256;

    OwnPicturePreview(std::filesystem::path image, OwnPictureDetail detail)
        : image_(std::move(image)), detail_(detail) {}

    // Read only after IsFinished(): rows from the bottom up, empty with `Error()` set on failure.
    const std::vector<Color32>& Pixels() const { return pixels_; }
    int Width() const { return width_; }
    int Height() const { return height_; }
    const std::string& Error() const { return error_; }

    void Run();

protected:
    void DoWork() override;

private:
    std::filesystem::path image_;
    OwnPictureDetail detail_;
    std::vector<Color32> pixels_;
    int width_ = 0;
    int height_ = 0;
    std::string error_;
};

}  // namespace tessera
