#pragma once

#include <cstdint>

#include "engine/render/StencilMarks.h"
#include "engine/render/Texture.h"

namespace tessera {

// What a target's texels hold: colour, or two bytes only (a key value, say).
enum class RenderTextureFormat { Rgba, Rg };

// A GPU image that cameras and the screen pass draw into. With anti-aliasing above 1 the renderer
// draws it through its multisampled band, band by band, resolving each band into the image, so
// the target holds no samples of its own and is always ready to be sampled or read.
class RenderTexture final : public Texture {
public:
    RenderTexture(int width, int height, int antiAliasing = 1, std::string name = {},
                  RenderTextureFormat format = RenderTextureFormat::Rgba);
    ~RenderTexture() override;

    // The target that drawing and reading go to; null means the screen.
    static RenderTexture* Active();
    static void SetActive(RenderTexture* target);

    int AntiAliasing() const { return samples_; }
    RenderTextureFormat Format() const { return format_; }
    // Makes the GPU image now; false (logged) without a GPU context.
    bool Create();
    void Resize(int width, int height);

    unsigned GpuName() override;
    // Binds the image to draw into and sets the viewport to the whole target.
    bool BindForDrawing();
    // Gives the image a stencil buffer, cleared, the first time it is asked for, and leaves it
    // bound for drawing; false when the GPU offers none.
    bool BindStencilForDrawing();
    // A stencil value that no pixel holds since the stencil buffer was last cleared. Needs the
    // image bound for drawing with its stencil.
    int FreshStencilValue() { return stencil_.FreshValue(); }
    // Binds the image for reading pixels.
    bool BindForReading();
    // Drawing went into the target.
    void MarkDrawn();
    // Whether the target still holds what was drawn into it last: false before the first
    // drawing and after its GPU image had to be made again.
    bool HoldsDrawing() const;
    // Counts the drawings into the target, so that whoever drew it can tell whether anyone
    // else drew into it since.
    std::uint64_t Drawings() const { return drawings_; }

private:
    bool EnsureCreated();
    void ReleaseGpu();

    int samples_;
    RenderTextureFormat format_;
    unsigned colorTexture_ = 0;
    unsigned framebuffer_ = 0;
    StencilMarks stencil_;
    unsigned gpuGeneration_ = 0;
    bool drawn_ = false;
    std::uint64_t drawings_ = 0;
};

}  // namespace tessera
