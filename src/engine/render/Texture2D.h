#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <vector>

#include "engine/render/Color32.h"
#include "engine/render/PixelRect.h"
#include "engine/render/Texture.h"

namespace tessera {

enum class TextureFormat { RGBA32, RGB24 };

// A picture kept in memory, rows from the bottom up, and copied to the GPU on the first draw
// after Apply. Without a GPU context it is still a full image: tests and tools read and write
// its pixels.
class Texture2D final : public Texture {
public:
    Texture2D(int width, int height, TextureFormat format = TextureFormat::RGBA32,
              std::string name = {});
    ~Texture2D() override;

    // A 1 x 1 opaque white texture: what graphics without a texture sample.
    static const std::shared_ptr<Texture2D>& White();
    static std::shared_ptr<Texture2D> FromPng(std::span<const std::uint8_t> bytes,
                                              std::string name = {});
    static std::shared_ptr<Texture2D> LoadFile(const std::filesystem::path& file,
                                               std::string name = {});

    TextureFormat Format() const { return format_; }
    Color32 GetPixel(int x, int y) const;
    void SetPixel(int x, int y, Color32 color);
    const std::vector<Color32>& Pixels() const { return pixels_; }
    void SetPixels(std::span<const Color32> pixels);
    // Grows or shrinks the image; the content is cleared to transparent.
    void Resize(int width, int height);
    // Makes the pixel changes visible to the renderer.
    void Apply() {
        ++version_;
        NoteContentChange();
    }
    std::uint64_t ContentVersion() const override { return version_; }

    // Copies a rectangle of the active render target (the screen when none is active) into
    // this texture with its lower-left corner at (destX, destY). Needs a GPU context.
    void ReadPixels(PixelRect source, int destX, int destY);

    std::vector<std::uint8_t> EncodeToPNG() const;

    unsigned GpuName() override;

private:
    void ReleaseGpu();

    TextureFormat format_;
    std::vector<Color32> pixels_;
    std::uint64_t version_ = 1;
    std::uint64_t uploadedVersion_ = 0;
    unsigned gpuName_ = 0;
    unsigned gpuGeneration_ = 0;
    int gpuWidth_ = 0;
    int gpuHeight_ = 0;
};

}  // namespace tessera
