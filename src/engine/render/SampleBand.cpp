/*
 * Draws a multisampled target through one reused strip of samples and resolves each strip into the
 * target's image. DrawBands walks the strips that the areas reach: Bind finds or makes the buffer
 * and shifts the viewport, the callback draws, and ResolveInto copies the result out. Every Bind
 * goes through Ensure, which rebuilds the buffer for a wider target, another sample count or a new
 * context. Bind also stores the size and start row that BindStencilForDrawing and ResolveInto work
 * from, so it has to succeed before either is called.
 */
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
    // Stored only after Ensure succeeds, so a refused bind leaves the earlier band's values in
    // place.
    targetWidth_ = width;
    targetHeight_ = height;
    bandStart_ = bandStart;
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    // The viewport keeps the target's full height and slides down by bandStart, so projections
    // need no change: with bandStart 256, target row 300 lands on band row 44.
    glViewport(0, -bandStart, width, height);
    return true;
}

bool SampleBand::BindStencilForDrawing() {
    // Bind comes first because Attach does not bind the framebuffer when it already has a buffer.
    // The stencil takes the band's own width and stored sample count, since attachments that
    // differ in samples make a framebuffer incomplete.
    return Bind(targetWidth_, targetHeight_, samples_, bandStart_) &&
           stencil_.Attach(framebuffer_, width_, kRows, storedSamples_, "the multisampled band");
}

void SampleBand::ResolveInto(RenderTexture& target, PixelRect part) const {
    if (part.Empty() || !target.BindForDrawing()) {
        return;
    }
    // Blits obey the scissor.
    glDisable(GL_SCISSOR_TEST);
    // The part is in target pixels; only its rows need moving for the band. With bandStart_ 128, a
    // part at y 130 and 20 high is read from band rows 2 to 22 and written to target rows 130 to
    // 150.
    const int x1 = part.x + part.width;
    const int y1 = part.y + part.height;
    const int bandY0 = part.y - bandStart_;
    const int bandY1 = y1 - bandStart_;
    if (resolveFramebuffer_ != 0) {
        // GL ES resolves samples onto the very same rectangle only: first into a band of single
        // samples, and from there onto the target's rows.
        glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, resolveFramebuffer_);
        glBlitFramebuffer(part.x, bandY0, x1, bandY1, part.x, bandY0, x1, bandY1,
                          GL_COLOR_BUFFER_BIT, GL_NEAREST);
        // The first blit took over the draw binding, so the target has to be bound again before
        // the second.
        target.BindForDrawing();
        glBindFramebuffer(GL_READ_FRAMEBUFFER, resolveFramebuffer_);
    } else {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
    }
    glBlitFramebuffer(part.x, bandY0, x1, bandY1, part.x, part.y, x1, y1, GL_COLOR_BUFFER_BIT,
                      GL_NEAREST);
}

void SampleBand::DrawBands(RenderTexture& target, std::span<const PixelRect> areas,
                           const std::function<void(std::span<const PixelRect>)>& drawBand) {
    const PixelRect whole{0, 0, target.Width(), target.Height()};
    const PixelRect bounds = PixelRect::Bounds(areas);
    // Rows 100 to 299 start at band 0 and go on through 128 and 256.
    for (int start = BandStart(bounds.y); !bounds.Empty() && start < bounds.y + bounds.height;
         start += kRows) {
        const PixelRect band = PixelRect::Intersection(whole, {0, start, whole.width, kRows});
        bandAreas_.clear();
        for (const PixelRect& area : areas) {
            if (const PixelRect inside = PixelRect::Intersection(area, band); !inside.Empty()) {
                bandAreas_.push_back(inside);
            }
        }
        // Areas far apart can leave whole bands between them untouched; those are neither bound
        // nor resolved.
        if (bandAreas_.empty()) {
            continue;
        }
        // Needed for each band, because ResolveInto leaves the target bound instead of the band.
        if (!Bind(target.Width(), target.Height(), target.AntiAliasing(), start)) {
            return;
        }
        // The callback's span points into bandAreas_, which the next band refills, so it must not
        // be kept, nor may the callback start DrawBands on this object again.
        drawBand(bandAreas_);
        // One box around the parts is resolved, so the gaps between them are copied too, and the
        // band must hold the right pixels there as well.
        ResolveInto(target, PixelRect::Bounds(bandAreas_));
    }
}

bool SampleBand::Ensure(int width, int samples) {
    if (!GpuContext::Available()) {
        return false;
    }
    if (generation_ != GpuContext::Generation()) {
        // The names of an earlier context went with it.
        framebuffer_ = color_ = resolveFramebuffer_ = resolveColor_ = 0;
        refused_ = false;
        generation_ = GpuContext::Generation();
    }
    // Compares with the count asked for, not the stored one: if 8 are asked for and the GPU gives
    // 4, the next request for 8 still matches and nothing is rebuilt.
    if (framebuffer_ != 0 && width <= width_ && samples == samples_) {
        return true;
    }
    // After a refusal, later calls fail quietly until a new context clears the flag.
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
    bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    if (complete && !GlIsDesktop()) {
        complete = EnsureResolveBand();
    }
    // Building leaves the new framebuffer bound; Bind binds the band itself afterwards.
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

// Has the band's width and rows, so the first blit in ResolveInto can use the same rectangle on
// both sides. On failure the names stay set for Ensure to release.
bool SampleBand::EnsureResolveBand() {
    glGenRenderbuffers(1, &resolveColor_);
    glBindRenderbuffer(GL_RENDERBUFFER, resolveColor_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width_, kRows);
    glGenFramebuffers(1, &resolveFramebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, resolveFramebuffer_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, resolveColor_);
    return glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
}

void SampleBand::Release() {
    // In a later context the same numbers may name other objects, so names from an earlier one are
    // only forgotten. GL ignores zeros here, so a half-built band can be released too.
    if (GpuContext::Available() && generation_ == GpuContext::Generation()) {
        glDeleteFramebuffers(1, &framebuffer_);
        glDeleteRenderbuffers(1, &color_);
        glDeleteFramebuffers(1, &resolveFramebuffer_);
        glDeleteRenderbuffers(1, &resolveColor_);
    }
    // The stencil buffer was made for this band's size and samples and has to go with it.
    stencil_.Release();
    framebuffer_ = color_ = resolveFramebuffer_ = resolveColor_ = 0;
}

}  // namespace tessera
