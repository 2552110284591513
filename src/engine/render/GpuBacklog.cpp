#include "engine/render/GpuBacklog.h"

#include "engine/render/Gl.h"
#include "engine/render/GpuContext.h"

namespace tessera {

namespace {
GLsync AsSync(void* fence) {
    return static_cast<GLsync>(fence);
}
}  // namespace

GpuBacklog::~GpuBacklog() {
    Forget();
}

std::size_t GpuBacklog::Room() const {
    // A full step is closed at once, so there is always room.
    return kTrianglesPerStep - triangles_;
}

void GpuBacklog::Add(std::size_t triangles) {
    triangles_ += triangles;
    if (triangles_ >= kTrianglesPerStep) {
        EndStep();
    }
}

void GpuBacklog::EndStep() {
    triangles_ = 0;
#if defined(__EMSCRIPTEN__)
    // A page may not wait for its GPU (WebGL's longest wait is none), and the browser keeps
    // what a page submits short itself.
    return;
#endif
    if (!GpuContext::Available()) {
        return;
    }
    if (fence_ && generation_ == GpuContext::Generation()) {
        glClientWaitSync(AsSync(fence_), GL_SYNC_FLUSH_COMMANDS_BIT, GL_TIMEOUT_IGNORED);
    }
    Forget();
    // Making the fence hands what was submitted to the rasteriser; the flush makes sure it
    // starts now rather than with the next step.
    fence_ = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
    generation_ = GpuContext::Generation();
    glFlush();
}

void GpuBacklog::Forget() {
    if (fence_ && GpuContext::Available() && generation_ == GpuContext::Generation()) {
        glDeleteSync(AsSync(fence_));
    }
    fence_ = nullptr;
}

}  // namespace tessera
