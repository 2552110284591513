#include "engine/render/CoverageTexture.h"

#include <algorithm>

#include "engine/render/Gl.h"
#include "engine/render/GpuContext.h"

namespace tessera {

namespace {
#if TESSERA_GL_SWIZZLE
// The coverage is read as alpha; colour channels read white.
void Allocate(int width, int height, std::span<const std::uint8_t> coverage) {
    const GLint swizzle[] = {GL_ONE, GL_ONE, GL_ONE, GL_RED};
    glTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_RGBA, swizzle);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, width, height, 0, GL_RED, GL_UNSIGNED_BYTE,
                 coverage.empty() ? nullptr : coverage.data());
}

void Replace(int width, int fromRow, int rowCount, std::span<const std::uint8_t> coverage) {
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, fromRow, width, rowCount, GL_RED, GL_UNSIGNED_BYTE,
                    coverage.data());
}
#else
// Where GL cannot swizzle, the coverage goes up as white texels with it as alpha: four times
// the GPU memory, the same image.
std::vector<std::uint8_t> WhiteWithAlpha(std::span<const std::uint8_t> coverage) {
    std::vector<std::uint8_t> texels(coverage.size() * 4, 255);
    for (std::size_t i = 0; i < coverage.size(); ++i) {
        texels[i * 4 + 3] = coverage[i];
    }
    return texels;
}

void Allocate(int width, int height, std::span<const std::uint8_t> coverage) {
    const std::vector<std::uint8_t> white = WhiteWithAlpha(coverage);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 white.empty() ? nullptr : white.data());
}

void Replace(int width, int fromRow, int rowCount, std::span<const std::uint8_t> coverage) {
    const std::vector<std::uint8_t> white = WhiteWithAlpha(coverage);
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, fromRow, width, rowCount, GL_RGBA, GL_UNSIGNED_BYTE,
                    white.data());
}
#endif
}  // namespace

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
        Allocate(width_, height_, texels_);
        changedFrom_ = changedTo_ = 0;
        return;
    }
    if (changedFrom_ >= changedTo_) {
        return;
    }
    glBindTexture(GL_TEXTURE_2D, gpuName_);
    const int rowCount = changedTo_ - changedFrom_;
    Replace(width_, changedFrom_, rowCount,
            std::span<const std::uint8_t>(texels_).subspan(
                static_cast<std::size_t>(changedFrom_) * width_,
                static_cast<std::size_t>(rowCount) * width_));
    changedFrom_ = changedTo_ = 0;
}

void CoverageTexture::ReleaseGpu() {
    if (gpuName_ != 0 && GpuContext::Available() && gpuGeneration_ == GpuContext::Generation()) {
        glDeleteTextures(1, &gpuName_);
    }
    gpuName_ = 0;
}

}  // namespace tessera
