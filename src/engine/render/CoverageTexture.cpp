#include "engine/render/CoverageTexture.h"

#include <epoxy/gl.h>

#include <algorithm>

#include "engine/render/GpuContext.h"

namespace tessera {

CoverageTexture::CoverageTexture(int width, int height, std::string name)
    : Texture(std::move(name), std::max(width, 0), std::max(height, 0)) {}

CoverageTexture::~CoverageTexture() {
    ReleaseGpu();
}

std::uint8_t CoverageTexture::GetCoverage(int x, int y) const {
    if (texels_.empty() || x < 0 || y < 0 || x >= width_ || y >= height_) {
        return 0;
    }
    return texels_[static_cast<std::size_t>(y) * width_ + x];
}

void CoverageTexture::WriteTopDown(PixelRect spot, std::span<const std::uint8_t> rows, int pitch) {
    const int x0 = std::max(spot.x, 0);
    const int x1 = std::min(spot.x + spot.width, width_);
    const int y0 = std::max(spot.y, 0);
    const int y1 = std::min(spot.y + spot.height, height_);
    if (x0 >= x1 || y0 >= y1) {
        return;
    }
    if (texels_.empty()) {
        texels_.assign(static_cast<std::size_t>(width_) * height_, 0);
    }
    for (int y = y0; y < y1; ++y) {
        const int row = spot.y + spot.height - 1 - y;
        const std::size_t from = static_cast<std::size_t>(row) * pitch + (x0 - spot.x);
        if (from + (x1 - x0) <= rows.size()) {
            std::copy_n(rows.begin() + static_cast<std::ptrdiff_t>(from), x1 - x0,
                        texels_.begin() + static_cast<std::ptrdiff_t>(y) * width_ + x0);
        }
    }
    const bool nothingPending = changedFrom_ >= changedTo_;
    changedFrom_ = nothingPending ? y0 : std::min(changedFrom_, y0);
    changedTo_ = nothingPending ? y1 : std::max(changedTo_, y1);
}

unsigned CoverageTexture::GpuName() {
    if (!GpuContext::Available()) {
        return 0;
    }
    if (gpuName_ != 0 && gpuGeneration_ != GpuContext::Generation()) {
        gpuName_ = 0;
    }
    Upload();
    ApplySamplerIfChanged(gpuName_);
    return gpuName_;
}

void CoverageTexture::Upload() {
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    if (gpuName_ == 0) {
        glGenTextures(1, &gpuName_);
        gpuGeneration_ = GpuContext::Generation();
        ForgetSampler();
        glBindTexture(GL_TEXTURE_2D, gpuName_);
        // The coverage is read as alpha; colour channels read white.
        const GLint swizzle[] = {GL_ONE, GL_ONE, GL_ONE, GL_RED};
        glTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_RGBA, swizzle);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, width_, height_, 0, GL_RED, GL_UNSIGNED_BYTE,
                     texels_.empty() ? nullptr : texels_.data());
        changedFrom_ = changedTo_ = 0;
        return;
    }
    if (changedFrom_ >= changedTo_) {
        return;
    }
    glBindTexture(GL_TEXTURE_2D, gpuName_);
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, changedFrom_, width_, changedTo_ - changedFrom_, GL_RED,
                    GL_UNSIGNED_BYTE,
                    texels_.data() + static_cast<std::size_t>(changedFrom_) * width_);
    changedFrom_ = changedTo_ = 0;
}

void CoverageTexture::ReleaseGpu() {
    if (gpuName_ != 0 && GpuContext::Available() && gpuGeneration_ == GpuContext::Generation()) {
        glDeleteTextures(1, &gpuName_);
    }
    gpuName_ = 0;
}

}  // namespace tessera
