#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "engine/render/PixelRect.h"
#include "engine/render/Texture.h"

namespace tessera {

// A one-channel image of coverage, sampled as white with the coverage as alpha: what a glyph
// atlas holds, in a quarter of the memory of a colour image, here and on the GPU. Rows run from
// the bottom up. The memory is taken at the first write, so an image never written into costs
// nothing, and only the rows written since the last upload are sent again.
class CoverageTexture final : public Texture {
public:
    CoverageTexture(int width, int height, std::string name = {});
    ~CoverageTexture() override;

    // 0 outside the image and where nothing was written.
    std::uint8_t GetCoverage(int x, int y) const;
    // Copies a block whose rows arrive top-down, as rasterisers give them, into the spot; the
    // block's top row lands on the spot's top row. Parts outside the image are left out.
    void WriteTopDown(PixelRect spot, std::span<const std::uint8_t> rows, int pitch);

    unsigned GpuName() override;

private:
    void Upload();
    void ReleaseGpu();

    std::vector<std::uint8_t> texels_;
    // The rows written since the last upload, end exclusive.
    int changedFrom_ = 0;
    int changedTo_ = 0;
    unsigned gpuName_ = 0;
    unsigned gpuGeneration_ = 0;
};

}  // namespace tessera
