/*
 * Counts contexts and records the smallest of their size limits, so Begin needs the new context
 * current: limits of 16384, 16384 and 8192 x 8192 give 8192.
 */
#include "engine/render/GpuContext.h"

#include <algorithm>

#include "engine/render/Gl.h"

namespace tessera {

void GpuContext::Begin() {
    ++generation_;
    available_ = true;
    GLint texture = 0;
    GLint renderbuffer = 0;
    GLint viewport[2] = {0, 0};
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &texture);
    glGetIntegerv(GL_MAX_RENDERBUFFER_SIZE, &renderbuffer);
    glGetIntegerv(GL_MAX_VIEWPORT_DIMS, viewport);
    maxTargetSide_ = std::min({texture, renderbuffer, viewport[0], viewport[1]});
}

void GpuContext::End() {
    available_ = false;
}

}  // namespace tessera
