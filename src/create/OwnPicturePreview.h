#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/Worker.h"
#include "create/OwnPictureDetail.h"
#include "engine/render/Color32.h"

namespace tessera {

// A small, quick look at what a detail choice makes of an image: its colours after quantising,
// specks merged, strokes as black lines. Made on a thread of its own each time the detail
// changes; the view shows the pixels once it has finished. Decoding a large photo costs more
// than the rest, so a preview hands its decoded image on to the next one of the same file.
class OwnPicturePreview : public Worker {
public:
    static constexpr int kLongSide = 384;
    // The image as read at the preview's size; opaque outside the preview.
    struct Decoded;

    // `decoded`, when given, is this image as an earlier preview read it.
    OwnPicturePreview(std::filesystem::path image, OwnPictureDetail detail,
                      std::shared_ptr<const Decoded> decoded = nullptr)
        : image_(std::move(image)), detail_(detail), decoded_(std::move(decoded)) {}

    // Read only after IsFinished(): rows from the bottom up, empty with `Error()` set on failure.
    const std::vector<Color32>& Pixels() const { return pixels_; }
    int Width() const { return width_; }
    int Height() const { return height_; }
    const std::string& Error() const { return error_; }
    const std::filesystem::path& Image() const { return image_; }
    // Read only after IsFinished(): null when the image could not be read.
    const std::shared_ptr<const Decoded>& DecodedImage() const { return decoded_; }

    void Run();

protected:
    void DoWork() override;

private:
    std::filesystem::path image_;
    OwnPictureDetail detail_;
    std::shared_ptr<const Decoded> decoded_;
    std::vector<Color32> pixels_;
    int width_ = 0;
    int height_ = 0;
    std::string error_;
};

}  // namespace tessera
