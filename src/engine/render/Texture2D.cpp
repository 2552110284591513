/*
 * Keeps an image's pixels in main memory and copies them to a GL texture when its name is asked
 * for. Pixels come from code, a PNG or the current render target, and GpuName uploads them when
 * version_ differs from the version last uploaded. The GL name, its size and its uploaded version
 * belong to one context generation; a new context starts them over from the pixels in memory.
 */
#include "engine/render/Texture2D.h"

#include <optional>
#include <string>

#include "engine/render/Gl.h"
#include "engine/render/GpuContext.h"
#include "engine/render/PngCodec.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/ScreenTarget.h"
#include "engine/runtime/FileReader.h"
#include "engine/runtime/Log.h"

namespace tessera {

// Negative sizes become 0. The base class is initialised first, so pixels_ can use the corrected
// width_ and height_. The product is taken in size_t, as 50000 x 50000 would not fit an int.
Texture2D::Texture2D(int width, int height, TextureFormat format, std::string name)
    : Texture(std::move(name), std::max(width, 0), std::max(height, 0)),
      format_(format),
      pixels_(static_cast<std::size_t>(width_) * height_, Color32{0, 0, 0, 0}) {}

Texture2D::~Texture2D() {
    ReleaseGpu();
}

const std::shared_ptr<Texture2D>& Texture2D::White() {
    // Made on the first call and shared by all callers, so a change to its pixel would show
    // everywhere it is used.
    static const std::shared_ptr<Texture2D> white = [] {
        auto texture = std::make_shared<Texture2D>(1, 1, TextureFormat::RGBA32, "white");
        texture->SetPixel(0, 0, {255, 255, 255, 255});
        return texture;
    }();
    return white;
}

std::shared_ptr<Texture2D> Texture2D::FromPng(std::span<const std::uint8_t> bytes,
                                              std::string name) {
    auto image = PngCodec::Decode(bytes);
    if (!image) {
        return nullptr;
    }
    auto texture = std::make_shared<Texture2D>(image->width, image->height, TextureFormat::RGBA32,
                                               std::move(name));
    texture->pixels_ = std::move(image->pixels);
    return texture;
}

std::shared_ptr<Texture2D> Texture2D::LoadFile(const std::filesystem::path& file,
                                               std::string name) {
    std::string error;
    const std::optional<std::string> bytes =
        FileReader::ReadAll(file, FileReader::kMaxDataBytes, error);
    if (!bytes) {
        Log::Error("[Texture2D] " + error);
        return nullptr;
    }
    // The view points into bytes, which lives until FromPng has returned.
    return FromPng({reinterpret_cast<const std::uint8_t*>(bytes->data()), bytes->size()},
                   std::move(name));
}

// Outside the image this gives transparent black. Rows are stored one after another, so in an
// image 10 wide, pixel (3, 2) is at index 23.
Color32 Texture2D::GetPixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) {
        return {0, 0, 0, 0};
    }
    return pixels_[static_cast<std::size_t>(y) * width_ + x];
}

void Texture2D::SetPixel(int x, int y, Color32 color) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) {
        return;
    }
    // A format without alpha stays opaque whatever the caller passes.
    if (format_ == TextureFormat::RGB24) {
        color.a = 255;
    }
    pixels_[static_cast<std::size_t>(y) * width_ + x] = color;
}

void Texture2D::SetPixels(std::span<const Color32> pixels) {
    // A wrong count leaves the image as it was.
    if (pixels.size() != pixels_.size()) {
        Log::Error("[Texture2D] SetPixels needs exactly one colour per pixel");
        return;
    }
    pixels_.assign(pixels.begin(), pixels.end());
}

// The old picture is not scaled or kept: every pixel becomes transparent black.
void Texture2D::Resize(int width, int height) {
    width_ = std::max(width, 0);
    height_ = std::max(height, 0);
    pixels_.assign(static_cast<std::size_t>(width_) * height_, Color32{0, 0, 0, 0});
    Apply();
}

void Texture2D::ReadPixels(PixelRect source, int destX, int destY) {
    // Reads the active render target, or the screen's when none is active.
    RenderTexture* target = RenderTexture::Active();
    const bool bound = target ? target->BindForReading() : ScreenTarget::BindForReading();
    if (!bound) {
        Log::Error("[Texture2D] ReadPixels needs a render target on a GPU context");
        return;
    }
    if (source.Empty()) {
        return;
    }
    std::vector<Color32> read(static_cast<std::size_t>(source.width) * source.height);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    // GL returns the lowest row first, so row source.y goes to destY and the rows above it follow.
    glReadPixels(source.x, source.y, source.width, source.height, GL_RGBA, GL_UNSIGNED_BYTE,
                 read.data());
    for (int y = 0; y < source.height; ++y) {
        for (int x = 0; x < source.width; ++x) {
            // Going through SetPixel drops what falls outside this image and keeps RGB24 opaque.
            SetPixel(destX + x, destY + y, read[static_cast<std::size_t>(y) * source.width + x]);
        }
    }
}

std::vector<std::uint8_t> Texture2D::EncodeToPNG() const {
    return PngCodec::Encode(width_, height_, pixels_, format_ == TextureFormat::RGBA32);
}

unsigned Texture2D::GpuName() {
    if (!GpuContext::Available()) {
        return 0;
    }
    // The old name died with its context and could now belong to another texture, so it is
    // forgotten, not deleted.
    if (gpuGeneration_ != GpuContext::Generation()) {
        gpuName_ = 0;
        uploadedVersion_ = 0;
    }
    if (gpuName_ == 0) {
        glGenTextures(1, &gpuName_);
        gpuGeneration_ = GpuContext::Generation();
        // A new name has no storage yet; a width of 0 sends the next upload to glTexImage2D, which
        // allocates it.
        gpuWidth_ = 0;
        ForgetSampler();
    }
    // This and the upload below bind the texture only when something is pending, so callers must
    // bind the returned name themselves.
    ApplySamplerIfChanged(gpuName_);
    if (uploadedVersion_ != version_) {
        glBindTexture(GL_TEXTURE_2D, gpuName_);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        // Storage of the same size is overwritten in place; going from 64 x 64 to 64 x 32
        // allocates it anew. Both calls read pixels_ as tightly packed red, green, blue and alpha
        // bytes, so Color32 must keep that layout.
        if (gpuWidth_ == width_ && gpuHeight_ == height_) {
            glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE,
                            pixels_.data());
        } else {
            glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width_, height_, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                         pixels_.data());
            gpuWidth_ = width_;
            gpuHeight_ = height_;
        }
        uploadedVersion_ = version_;
    }
    return gpuName_;
}

void Texture2D::ReleaseGpu() {
    // Deletes only in the context that made the name; otherwise the number might belong to
    // something else.
    if (gpuName_ != 0 && GpuContext::Available() && gpuGeneration_ == GpuContext::Generation()) {
        glDeleteTextures(1, &gpuName_);
    }
    gpuName_ = 0;
}

}  // namespace tessera
