/*
 * Gives a framebuffer a stencil buffer on demand and hands out the numbers that mark pixels in it.
 * Attach has to succeed before FreshValue is used, and it keeps its buffer until Release or a new
 * context. The owner must therefore call Release before it changes the framebuffer's size or
 * samples.
 */
#include "engine/render/StencilMarks.h"

#include "engine/render/Gl.h"
#include "engine/render/GpuContext.h"
#include "engine/runtime/Log.h"

namespace tessera {

StencilMarks::~StencilMarks() {
    Release();
}

// Eight stencil bits are what every GPU offers; a stencil-only buffer is the smallest, and a
// combined depth and stencil buffer the one some GPUs need instead.
bool StencilMarks::Attach(unsigned framebuffer, int width, int height, int samples,
                          const std::string& owner) {
    if (generation_ != GpuContext::Generation()) {
        // The names of an earlier context went with it.
        renderbuffer_ = 0;
        refused_ = false;
        generation_ = GpuContext::Generation();
    }
    if (renderbuffer_ != 0) {
        return true;
    }
    if (refused_) {
        return false;
    }
    const struct {
        GLenum format;
        GLenum attachment;
    } kinds[] = {{GL_STENCIL_INDEX8, GL_STENCIL_ATTACHMENT},
                 {GL_DEPTH24_STENCIL8, GL_DEPTH_STENCIL_ATTACHMENT}};
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    for (const auto& kind : kinds) {
        glGenRenderbuffers(1, &renderbuffer_);
        glBindRenderbuffer(GL_RENDERBUFFER, renderbuffer_);
        if (samples > 1) {
            glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, kind.format, width, height);
        } else {
            glRenderbufferStorage(GL_RENDERBUFFER, kind.format, width, height);
        }
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, kind.attachment, GL_RENDERBUFFER, renderbuffer_);
        if (glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE) {
            // A clear obeys both the scissor and the stencil mask, so both are opened to reach
            // every pixel.
            glDisable(GL_SCISSOR_TEST);
            glStencilMask(0xff);
            glClearStencil(0);
            glClear(GL_STENCIL_BUFFER_BIT);
            lastValue_ = 0;
            return true;
        }
        // Detached before the next kind is tried, so a rejected buffer cannot spoil that attempt.
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, kind.attachment, GL_RENDERBUFFER, 0);
        glDeleteRenderbuffers(1, &renderbuffer_);
        renderbuffer_ = 0;
    }
    refused_ = true;
    Log::Warning("[StencilMarks] The GPU gave no stencil buffer to " + owner);
    return false;
}

// Hands out 1 to 255; the call after 255 clears the buffer and gives 1 again. Marks made before
// that clear are lost, and the scissor is left off, so callers set their scissor after taking a
// value.
int StencilMarks::FreshValue() {
    constexpr int kLargest = 0xff;
    if (lastValue_ == kLargest) {
        glDisable(GL_SCISSOR_TEST);
        glStencilMask(0xff);
        glClear(GL_STENCIL_BUFFER_BIT);
        lastValue_ = 0;
    }
    return ++lastValue_;
}

void StencilMarks::Release() {
    if (renderbuffer_ != 0 && GpuContext::Available() && generation_ == GpuContext::Generation()) {
        glDeleteRenderbuffers(1, &renderbuffer_);
    }
    renderbuffer_ = 0;
    // A buffer of another size may be accepted, so the next Attach may try again.
    refused_ = false;
}

}  // namespace tessera
