#pragma once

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
    // Binds the resolved image for reading pixels.
    bool BindForReading();
    void MarkDrawn() { unresolved_ = samples_ > 1; }

private:
    bool EnsureCreated();
    void Resolve();
    void ReleaseGpu();

    int samples_;
    unsigned colorTexture_ = 0;
    unsigned resolveFramebuffer_ = 0;
    unsigned msaaFramebuffer_ = 0;
    unsigned msaaColor_ = 0;
    unsigned gpuGeneration_ = 0;
    bool unresolved_ = false;
};

}  // namespace tessera
