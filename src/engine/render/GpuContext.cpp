#include "engine/render/GpuContext.h"

namespace tessera {

void GpuContext::Begin() {
    ++generation_;
    available_ = true;
}

void GpuContext::End() {
    available_ = false;
}

}  // namespace tessera
