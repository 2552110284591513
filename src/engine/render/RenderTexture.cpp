#include "engine/render/RenderTexture.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <utility>

#include "engine/render/GpuContext.h"
#include "engine/runtime/Log.h"

namespace tessera {

namespace {
RenderTexture*& ActiveTarget() {
    static RenderTexture* active = nullptr;
    return active;
}
}  // namespace

RenderTexture::RenderTexture(int width, int height, int antiAliasing, std::string name)
    : Texture(std::move(name), std::max(width, 1), std::max(height, 1)),
      samples_(std::max(antiAliasing, 1)) {}

RenderTexture::~RenderTexture() {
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
    if (gpuGeneration_ == GpuContext::Generation() && colorTexture_ != 0) {
        return true;
    }
    gpuGeneration_ = GpuContext::Generation();
    stencil_ = 0;
    stencilRefused_ = false;
    drawn_ = false;
    unresolved_.reset();
    ForgetSampler();
    glGenTextures(1, &colorTexture_);
    glBindTexture(GL_TEXTURE_2D, colorTexture_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width_, height_, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 nullptr);
    glGenFramebuffers(1, &resolveFramebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, resolveFramebuffer_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, colorTexture_, 0);
    if (samples_ > 1) {
        GLint maxSamples = 1;
        glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
        samples_ = std::min(samples_, static_cast<int>(maxSamples));
    }
    if (samples_ > 1) {
        glGenRenderbuffers(1, &msaaColor_);
        glBindRenderbuffer(GL_RENDERBUFFER, msaaColor_);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples_, GL_RGBA8, width_, height_);
        glGenFramebuffers(1, &msaaFramebuffer_);
        glBindFramebuffer(GL_FRAMEBUFFER, msaaFramebuffer_);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER,
                                  msaaColor_);
    }
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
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
    Resolve();
    ApplySamplerIfChanged(colorTexture_);
    return colorTexture_;
}

bool RenderTexture::BindForDrawing() {
    if (!EnsureCreated()) {
        return false;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, samples_ > 1 ? msaaFramebuffer_ : resolveFramebuffer_);
    glViewport(0, 0, width_, height_);
    return true;
}

bool RenderTexture::BindStencilForDrawing() {
    if (!BindForDrawing()) {
        return false;
    }
    if (stencil_ != 0) {
        return true;
    }
    if (stencilRefused_ || !AttachStencil(samples_ > 1 ? msaaFramebuffer_ : resolveFramebuffer_)) {
        if (!std::exchange(stencilRefused_, true)) {
            Log::Warning("[RenderTexture] The GPU gave no stencil buffer to " + Name());
        }
        return false;
    }
    glDisable(GL_SCISSOR_TEST);
    glStencilMask(0xff);
    glClearStencil(0);
    glClear(GL_STENCIL_BUFFER_BIT);
    lastStencilValue_ = 0;
    return true;
}

// Eight stencil bits are what every GPU offers; a stencil-only buffer is the smallest, and a
// combined depth and stencil buffer the one some GPUs need instead.
bool RenderTexture::AttachStencil(unsigned framebuffer) {
    const struct {
        GLenum format;
        GLenum attachment;
    } kinds[] = {{GL_STENCIL_INDEX8, GL_STENCIL_ATTACHMENT},
                 {GL_DEPTH24_STENCIL8, GL_DEPTH_STENCIL_ATTACHMENT}};
    for (const auto& kind : kinds) {
        glGenRenderbuffers(1, &stencil_);
        glBindRenderbuffer(GL_RENDERBUFFER, stencil_);
        if (samples_ > 1) {
            glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples_, kind.format, width_,
                                             height_);
        } else {
            glRenderbufferStorage(GL_RENDERBUFFER, kind.format, width_, height_);
        }
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, kind.attachment, GL_RENDERBUFFER, stencil_);
        if (glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE) {
            return true;
        }
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, kind.attachment, GL_RENDERBUFFER, 0);
        glDeleteRenderbuffers(1, &stencil_);
        stencil_ = 0;
    }
    return false;
}

int RenderTexture::FreshStencilValue() {
    constexpr int kLargest = 0xff;
    if (lastStencilValue_ == kLargest) {
        glDisable(GL_SCISSOR_TEST);
        glStencilMask(0xff);
        glClear(GL_STENCIL_BUFFER_BIT);
        lastStencilValue_ = 0;
    }
    return ++lastStencilValue_;
}

bool RenderTexture::BindForReading() {
    if (!EnsureCreated()) {
        return false;
    }
    Resolve();
    glBindFramebuffer(GL_READ_FRAMEBUFFER, resolveFramebuffer_);
    return true;
}

void RenderTexture::MarkDrawn(std::optional<PixelRect> area) {
    ++drawings_;
    drawn_ = true;
    if (samples_ <= 1) {
        return;
    }
    const PixelRect whole{0, 0, width_, height_};
    const PixelRect drawn = area.value_or(whole);
    if (!unresolved_) {
        unresolved_ = drawn;
        return;
    }
    const int x0 = std::min(unresolved_->x, drawn.x);
    const int y0 = std::min(unresolved_->y, drawn.y);
    const int x1 = std::max(unresolved_->x + unresolved_->width, drawn.x + drawn.width);
    const int y1 = std::max(unresolved_->y + unresolved_->height, drawn.y + drawn.height);
    unresolved_ = PixelRect{x0, y0, x1 - x0, y1 - y0};
}

bool RenderTexture::HoldsDrawing() const {
    return drawn_ && colorTexture_ != 0 && gpuGeneration_ == GpuContext::Generation();
}

void RenderTexture::Resolve() {
    if (!unresolved_) {
        return;
    }
    // Only what was drawn since the last resolve: the rest of the image is resolved already.
    const int x0 = std::clamp(unresolved_->x, 0, width_);
    const int y0 = std::clamp(unresolved_->y, 0, height_);
    const int x1 = std::clamp(unresolved_->x + unresolved_->width, x0, width_);
    const int y1 = std::clamp(unresolved_->y + unresolved_->height, y0, height_);
    // A target is often sampled in the middle of drawing clipped batches, and blits obey the
    // scissor: without this only the clipped part would be resolved.
    const bool scissored = glIsEnabled(GL_SCISSOR_TEST) == GL_TRUE;
    glDisable(GL_SCISSOR_TEST);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, msaaFramebuffer_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, resolveFramebuffer_);
    glBlitFramebuffer(x0, y0, x1, y1, x0, y0, x1, y1, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (scissored) {
        glEnable(GL_SCISSOR_TEST);
    }
    unresolved_.reset();
}

void RenderTexture::ReleaseGpu() {
    if (GpuContext::Available() && gpuGeneration_ == GpuContext::Generation()) {
        glDeleteFramebuffers(1, &resolveFramebuffer_);
        glDeleteFramebuffers(1, &msaaFramebuffer_);
        glDeleteRenderbuffers(1, &msaaColor_);
        glDeleteTextures(1, &colorTexture_);
        if (stencil_ != 0) {
            glDeleteRenderbuffers(1, &stencil_);
        }
    }
    colorTexture_ = resolveFramebuffer_ = msaaFramebuffer_ = msaaColor_ = stencil_ = 0;
    gpuGeneration_ = 0;
    drawn_ = false;
    unresolved_.reset();
}

}  // namespace tessera
