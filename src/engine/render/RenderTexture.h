#pragma once

#include <cstdint>
#include <optional>

#include "engine/render/PixelRect.h"
#include "engine/render/Texture.h"

namespace tessera {

// A GPU image that cameras and the screen pass draw into. With anti-aliasing above 1 it draws
// into a multisampled buffer and resolves into its texture when it is next sampled or read.
class RenderTexture final : public Texture {
public:
    RenderTexture(int width, int height, int antiAliasing = 1, std::string name = {});
    ~RenderTexture() override;

    // The target that drawing and reading go to; null means the screen.
    static RenderTexture* Active();
    static void SetActive(RenderTexture* target);

    int AntiAliasing() const { return samples_; }
    // Makes the GPU buffers now; false (logged) without a GPU context.
    bool Create();
    void Resize(int width, int height);

    unsigned GpuName() override;
    // Binds the buffer to draw into and sets the viewport to the whole target.
    bool BindForDrawing();
    // Gives the buffer drawn into a stencil buffer, cleared, the first time it is asked for, and
    // leaves that buffer bound for drawing; false when the GPU offers none.
    bool BindStencilForDrawing();
    // A stencil value that no pixel holds since the stencil buffer was last cleared, so marking
    // pixels with it singles them out without clearing the marks of earlier drawings. Needs the
    // buffer bound for drawing with its stencil.
    int FreshStencilValue();
    // Binds the resolved image for reading pixels.
    bool BindForReading();
    // Drawing went into the area (all of it when none is given).
    void MarkDrawn(std::optional<PixelRect> area = std::nullopt);
    // Whether the target still holds what was drawn into it last: false before the first
    // drawing and after its GPU buffers had to be made again.
    bool HoldsDrawing() const;
    // Counts the drawings into the target, so that whoever drew it can tell whether anyone
    // else drew into it since.
    std::uint64_t Drawings() const { return drawings_; }

private:
    bool EnsureCreated();
    bool AttachStencil(unsigned framebuffer);
    void Resolve();
    void ReleaseGpu();

    int samples_;
    unsigned colorTexture_ = 0;
    unsigned resolveFramebuffer_ = 0;
    unsigned msaaFramebuffer_ = 0;
    unsigned msaaColor_ = 0;
    unsigned stencil_ = 0;
    // Set once the GPU gave no stencil buffer, so that it is not asked again.
    bool stencilRefused_ = false;
    int lastStencilValue_ = 0;
    unsigned gpuGeneration_ = 0;
    bool drawn_ = false;
    std::uint64_t drawings_ = 0;
    // The part of the multisampled buffer drawn since it was last resolved.
    std::optional<PixelRect> unresolved_;
};

}  // namespace tessera
