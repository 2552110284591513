/*
 * Keeps a colour texture and its framebuffer, made on first use and made again once the GPU
 * context's generation has moved on. Construction makes nothing, and a change of size only drops
 * the old image; GpuName and the binding methods then go through EnsureCreated. ReleaseGpu returns
 * the object to the unmade state.
 */
#include "engine/render/RenderTexture.h"

#include <algorithm>

#include "engine/render/Gl.h"
#include "engine/render/GpuContext.h"
#include "engine/runtime/Log.h"

namespace tessera {

namespace {
RenderTexture*& ActiveTarget() {
    static RenderTexture* active = nullptr;
    return active;
}
}  // namespace

RenderTexture::RenderTexture(int width, int height, int antiAliasing, std::string name,
                             RenderTextureFormat format)
    : Texture(std::move(name), std::max(width, 1), std::max(height, 1)),
      samples_(std::max(antiAliasing, 1)),
      format_(format) {}

RenderTexture::~RenderTexture() {
    // Otherwise Active would go on returning a pointer to a destroyed target.
    if (ActiveTarget() == this) {
        ActiveTarget() = nullptr;
    }
    ReleaseGpu();
}

RenderTexture* RenderTexture::Active() {
    return ActiveTarget();
}

void RenderTexture::SetActive(RenderTexture* target) {
    ActiveTarget() = target;
}

bool RenderTexture::Create() {
    if (!GpuContext::Available()) {
        Log::Error("[RenderTexture] Cannot create a render target without a GPU context");
        return false;
    }
    return EnsureCreated();
}

void RenderTexture::Resize(int width, int height) {
    // Clamped before comparing, so Resize(0, 5) on a 1 x 5 target keeps the image and its drawing.
    width = std::max(width, 1);
    height = std::max(height, 1);
    if (width == width_ && height == height_) {
        return;
    }
    ReleaseGpu();
    width_ = width;
    height_ = height;
}

bool RenderTexture::EnsureCreated() {
    if (!GpuContext::Available()) {
        return false;
    }
    // A name left from an earlier generation is not zero but means nothing in the present context.
    if (gpuGeneration_ == GpuContext::Generation() && colorTexture_ != 0) {
        return true;
    }
    gpuGeneration_ = GpuContext::Generation();
    drawn_ = false;
    // A new GL texture starts with default sampling parameters, so GpuName has to apply them
    // afresh.
    ForgetSampler();
    glGenTextures(1, &colorTexture_);
    glBindTexture(GL_TEXTURE_2D, colorTexture_);
    const bool rg = format_ == RenderTextureFormat::Rg;
    glTexImage2D(GL_TEXTURE_2D, 0, rg ? GL_RG8 : GL_RGBA8, width_, height_, 0, rg ? GL_RG : GL_RGBA,
                 GL_UNSIGNED_BYTE, nullptr);
    glGenFramebuffers(1, &framebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, colorTexture_, 0);
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    // Creation leaves framebuffer 0 bound, so whoever was drawing elsewhere has to bind again.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (!complete) {
        Log::Error("[RenderTexture] The GPU refused a render target of " + std::to_string(width_) +
                   " x " + std::to_string(height_));
        ReleaseGpu();
        return false;
    }
    return true;
}

unsigned RenderTexture::GpuName() {
    if (!EnsureCreated()) {
        return 0;
    }
    ApplySamplerIfChanged(colorTexture_);
    return colorTexture_;
}

bool RenderTexture::BindForDrawing() {
    if (!EnsureCreated()) {
        return false;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glViewport(0, 0, width_, height_);
    return true;
}

bool RenderTexture::BindStencilForDrawing() {
    return BindForDrawing() && stencil_.Attach(framebuffer_, width_, height_, 1, Name());
}

bool RenderTexture::BindForReading() {
    if (!EnsureCreated()) {
        return false;
    }
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
    return true;
}

void RenderTexture::MarkDrawn() {
    // Unlike drawn_, the count survives ReleaseGpu, so a remade image does not repeat an earlier
    // number.
    ++drawings_;
    drawn_ = true;
}

bool RenderTexture::HoldsDrawing() const {
    return drawn_ && colorTexture_ != 0 && gpuGeneration_ == GpuContext::Generation();
}

void RenderTexture::ReleaseGpu() {
    // In a later generation the same numbers could name other objects, so they are deleted only in
    // their own.
    if (GpuContext::Available() && gpuGeneration_ == GpuContext::Generation()) {
        glDeleteFramebuffers(1, &framebuffer_);
        glDeleteTextures(1, &colorTexture_);
    }
    stencil_.Release();
    colorTexture_ = framebuffer_ = 0;
    gpuGeneration_ = 0;
    drawn_ = false;
}

}  // namespace tessera
