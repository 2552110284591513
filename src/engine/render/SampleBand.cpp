#include "engine/render/SampleBand.h"

#include <algorithm>
#include <string>

#include "engine/render/Gl.h"
#include "engine/render/GpuContext.h"
#include "engine/render/RenderTexture.h"
#include "engine/runtime/Log.h"

namespace tessera {

SampleBand::~SampleBand() {
    Release();
}

bool SampleBand::Bind(int width, int height, int samples, int bandStart) {
    if (!Ensure(width, samples)) {
        return false;
    }
    targetWidth_ = width;
    targetHeight_ = height;
    bandStart_ = bandStart;
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glViewport(0, -bandStart, width, height);
    return true;
}

bool SampleBand::BindStencilForDrawing() {
    return Bind(targetWidth_, targetHeight_, samples_, bandStart_) &&
           stencil_.Attach(framebuffer_, width_, kRows, storedSamples_, "the multisampled band");
}

void SampleBand::ResolveInto(RenderTexture& target, PixelRect part) const {
    if (part.Empty() || !target.BindForDrawing()) {
        return;
    }
    // Blits obey the scissor.
    glDisable(GL_SCISSOR_TEST);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
    const int x1 = part.x + part.width;
    const int y1 = part.y + part.height;
    glBlitFramebuffer(part.x, part.y - bandStart_, x1, y1 - bandStart_, part.x, part.y, x1, y1,
                      GL_COLOR_BUFFER_BIT, GL_NEAREST);
}

void SampleBand::DrawBands(RenderTexture& target, std::span<const PixelRect> areas,
                           const std::function<void(std::span<const PixelRect>)>& drawBand) {
    const PixelRect whole{0, 0, target.Width(), target.Height()};
    const PixelRect bounds = PixelRect::Bounds(areas);
    for (int start = BandStart(bounds.y); !bounds.Empty() && start < bounds.y + bounds.height;
         start += kRows) {
        const PixelRect band = PixelRect::Intersection(whole, {0, start, whole.width, kRows});
        bandAreas_.clear();
        for (const PixelRect& area : areas) {
            if (const PixelRect inside = PixelRect::Intersection(area, band); !inside.Empty()) {
                bandAreas_.push_back(inside);
            }
        }
        if (bandAreas_.empty()) {
            continue;
        }
        if (!Bind(target.Width(), target.Height(), target.AntiAliasing(), start)) {
            return;
        }
        drawBand(bandAreas_);
        ResolveInto(target, PixelRect::Bounds(bandAreas_));
    }
}

bool SampleBand::Ensure(int width, int samples) {
    if (!GpuContext::Available()) {
        return false;
    }
    if (generation_ != GpuContext::Generation()) {
        // The names of an earlier context went with it.
        framebuffer_ = color_ = 0;
        refused_ = false;
        generation_ = GpuContext::Generation();
    }
    if (framebuffer_ != 0 && width <= width_ && samples == samples_) {
        return true;
    }
    if (refused_) {
        return false;
    }
    Release();
    width_ = std::max(width, 1);
    samples_ = samples;
    GLint most = 1;
    glGetIntegerv(GL_MAX_SAMPLES, &most);
    storedSamples_ = std::min(samples_, static_cast<int>(most));
    glGenRenderbuffers(1, &color_);
    glBindRenderbuffer(GL_RENDERBUFFER, color_);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, storedSamples_, GL_RGBA8, width_, kRows);
    glGenFramebuffers(1, &framebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color_);
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (!complete) {
        Log::Error("[SampleBand] The GPU refused a band of " + std::to_string(width_) + " x " +
                   std::to_string(kRows) + " with " + std::to_string(samples_) + " samples");
        Release();
        refused_ = true;
        return false;
    }
    return true;
}

void SampleBand::Release() {
    if (GpuContext::Available() && generation_ == GpuContext::Generation()) {
        glDeleteFramebuffers(1, &framebuffer_);
        glDeleteRenderbuffers(1, &color_);
    }
    stencil_.Release();
    framebuffer_ = color_ = 0;
}

}  // namespace tessera
