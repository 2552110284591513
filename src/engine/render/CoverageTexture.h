#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "engine/render/PixelRect.h"
#include "engine/render/Texture.h"

namespace tessera {

// A one-channel image of coverage, sampled as white with the coverage as alpha: what a glyph
// atlas holds, in a quarter of the memory of a colour image. Rows run from the bottom up. The
// memory is taken at the first write, so an image never written into costs nothing. Once sent
// to the GPU the image lives there only: nothing reads it back, so keeping a copy here would
// hold it twice; blocks written later wait here until the next upload. The price is that a
// new GPU context finds the image gone, which its owner learns from Lost().
class CoverageTexture final : public Texture {
public:
    CoverageTexture(int width, int height, std::string name = {});
    ~CoverageTexture() override;

    // 0 outside the image and where nothing was written; only what was not yet sent to the GPU
    // can be read.
    std::uint8_t GetCoverage(int x, int y) const;
    // Copies a block whose rows arrive top-down, as rasterisers give them, into the spot; the
    // block's top row lands on the spot's top row. Parts outside the image are left out.
    void WriteTopDown(PixelRect spot, std::span<const std::uint8_t> rows, int pitch);
    // The image went to a GPU context that has since been replaced: what was written is gone.
    bool Lost() const;

    unsigned GpuName() override;

private:
    // Rows from the bottom up, like the image.
    struct Block {
        PixelRect spot;
        std::vector<std::uint8_t> texels;
    };

    void Upload();
    void ReleaseGpu();

    // The whole image until its first upload.
    std::vector<std::uint8_t> texels_;
    // Written after the image went to the GPU, waiting for the next upload.
    std::vector<Block> pending_;
    bool onGpuOnly_ = false;
    unsigned gpuName_ = 0;
    unsigned gpuGeneration_ = 0;
};

}  // namespace tessera
