/*
 * Holds an image of one coverage byte per texel, in memory at first and on the GPU from the first
 * successful GpuName on. Until then WriteTopDown changes the memory copy; afterwards it queues
 * blocks, which the next GpuName sends in the order written. The memory copy is dropped on upload,
 * so a change of context generation leaves nothing to restore the image from, and Lost reports
 * that.
 */
#include "engine/render/CoverageTexture.h"

#include <algorithm>

#include "engine/render/Gl.h"
#include "engine/render/GpuContext.h"

namespace tessera {

namespace {
#if TESSERA_GL_SWIZZLE
// The coverage is read as alpha; colour channels read white.
void Allocate(int width, int height, std::span<const std::uint8_t> coverage) {
    // Texture parameters belong to the bound texture, so Upload binds it before calling here.
    const GLint swizzle[] = {GL_ONE, GL_ONE, GL_ONE, GL_RED};
    glTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_RGBA, swizzle);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, width, height, 0, GL_RED, GL_UNSIGNED_BYTE,
                 coverage.empty() ? nullptr : coverage.data());
}

void Replace(PixelRect spot, std::span<const std::uint8_t> coverage) {
    glTexSubImage2D(GL_TEXTURE_2D, 0, spot.x, spot.y, spot.width, spot.height, GL_RED,
                    GL_UNSIGNED_BYTE, coverage.data());
}
#else
// Where GL cannot swizzle, the coverage goes up as white texels with it as alpha: four times
// the GPU memory, the same image.
std::vector<std::uint8_t> WhiteWithAlpha(std::span<const std::uint8_t> coverage) {
    std::vector<std::uint8_t> texels(coverage.size() * 4, 255);
    for (std::size_t i = 0; i < coverage.size(); ++i) {
        // Only the fourth byte of each texel changes: coverage 128 becomes 255, 255, 255, 128.
        texels[i * 4 + 3] = coverage[i];
    }
    return texels;
}

void Allocate(int width, int height, std::span<const std::uint8_t> coverage) {
    const std::vector<std::uint8_t> white = WhiteWithAlpha(coverage);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 white.empty() ? nullptr : white.data());
}

void Replace(PixelRect spot, std::span<const std::uint8_t> coverage) {
    const std::vector<std::uint8_t> white = WhiteWithAlpha(coverage);
    glTexSubImage2D(GL_TEXTURE_2D, 0, spot.x, spot.y, spot.width, spot.height, GL_RGBA,
                    GL_UNSIGNED_BYTE, white.data());
}
#endif

// Copies the part `inside` of a top-down block at `spot` into bottom-up rows of `target`,
// whose lower-left texel sits at `origin` and whose rows are `stride` texels long.
void CopyBottomUp(PixelRect spot, PixelRect inside, std::span<const std::uint8_t> rows, int pitch,
                  std::span<std::uint8_t> target, PixelRect origin) {
    for (int y = inside.y; y < inside.y + inside.height; ++y) {
        // Turns the row order over: for a block at y 10 with 4 rows, y 10 takes row 3 and y 13
        // takes row 0.
        const int row = spot.y + spot.height - 1 - y;
        const std::size_t from = static_cast<std::size_t>(row) * pitch + (inside.x - spot.x);
        // A row the source does not fully hold is skipped. Only the copied width is required, not
        // the whole pitch, so the last row may come without its padding.
        if (from + inside.width <= rows.size()) {
            const std::size_t to =
                static_cast<std::size_t>(y - origin.y) * origin.width + (inside.x - origin.x);
            std::copy_n(rows.begin() + static_cast<std::ptrdiff_t>(from), inside.width,
                        target.begin() + static_cast<std::ptrdiff_t>(to));
        }
    }
}
}  // namespace

CoverageTexture::CoverageTexture(int width, int height, std::string name)
    : Texture(std::move(name), std::max(width, 0), std::max(height, 0)) {}

CoverageTexture::~CoverageTexture() {
    ReleaseGpu();
}

std::uint8_t CoverageTexture::GetCoverage(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) {
        return 0;
    }
    // Newest first, because a later block replaces an earlier one where they overlap.
    for (auto block = pending_.rbegin(); block != pending_.rend(); ++block) {
        const PixelRect& spot = block->spot;
        if (x >= spot.x && x < spot.x + spot.width && y >= spot.y && y < spot.y + spot.height) {
            return block->texels[static_cast<std::size_t>(y - spot.y) * spot.width + (x - spot.x)];
        }
    }
    // Once the memory copy has gone to the GPU, texels outside the waiting blocks read as 0.
    return texels_.empty() ? 0 : texels_[static_cast<std::size_t>(y) * width_ + x];
}

void CoverageTexture::WriteTopDown(PixelRect spot, std::span<const std::uint8_t> rows, int pitch) {
    // Clips to the texture: a block at x -2 and 5 wide keeps x 0 to 2, and CopyBottomUp then
    // starts at its source column 2.
    const int x0 = std::max(spot.x, 0);
    const int x1 = std::min(spot.x + spot.width, width_);
    const int y0 = std::max(spot.y, 0);
    const int y1 = std::min(spot.y + spot.height, height_);
    if (x0 >= x1 || y0 >= y1) {
        return;
    }
    const PixelRect inside{x0, y0, x1 - x0, y1 - y0};
    if (onGpuOnly_) {
        Block block{inside, std::vector<std::uint8_t>(
                                static_cast<std::size_t>(inside.width) * inside.height, 0)};
        CopyBottomUp(spot, inside, rows, pitch, block.texels, inside);
        pending_.push_back(std::move(block));
        return;
    }
    if (texels_.empty()) {
        texels_.assign(static_cast<std::size_t>(width_) * height_, 0);
    }
    CopyBottomUp(spot, inside, rows, pitch, texels_, {0, 0, width_, height_});
}

// False before the first upload, while memory still holds the image. GpuName makes a new texture
// and records the new generation, which clears this answer, so a loss has to be asked for before
// that call.
bool CoverageTexture::Lost() const {
    return onGpuOnly_ && gpuGeneration_ != GpuContext::Generation();
}

unsigned CoverageTexture::GpuName() {
    if (!GpuContext::Available()) {
        return 0;
    }
    if (gpuName_ != 0 && gpuGeneration_ != GpuContext::Generation()) {
        // The name belonged to the former context and is forgotten, not deleted: the same number
        // may denote another texture now.
        gpuName_ = 0;
    }
    // Comes before the sampler settings because it may create the texture they apply to.
    Upload();
    ApplySamplerIfChanged(gpuName_);
    return gpuName_;
}

void CoverageTexture::Upload() {
    // GL by default expects rows to start at multiples of four bytes, and would read tightly
    // packed rows 5 bytes wide as if they were 8 apart.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    if (gpuName_ == 0) {
        glGenTextures(1, &gpuName_);
        gpuGeneration_ = GpuContext::Generation();
        ForgetSampler();
        glBindTexture(GL_TEXTURE_2D, gpuName_);
        Allocate(width_, height_, texels_);
        // Swapping with an empty vector gives the memory back, where clear() would keep the
        // capacity.
        std::vector<std::uint8_t>().swap(texels_);
        onGpuOnly_ = true;
    }
    if (pending_.empty()) {
        return;
    }
    // Bound again since an existing texture skipped the creation above.
    glBindTexture(GL_TEXTURE_2D, gpuName_);
    for (const Block& block : pending_) {
        Replace(block.spot, block.texels);
    }
    pending_.clear();
}

void CoverageTexture::ReleaseGpu() {
    // Deletes only in the generation that created the name; in any other case the name is just
    // dropped.
    if (gpuName_ != 0 && GpuContext::Available() && gpuGeneration_ == GpuContext::Generation()) {
        glDeleteTextures(1, &gpuName_);
    }
    gpuName_ = 0;
}

}  // namespace tessera
