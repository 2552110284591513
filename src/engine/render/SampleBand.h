#pragma once

#include <functional>
#include <memory>
#include <span>
#include <vector>

#include "engine/render/DrawBatch.h"
#include "engine/render/PixelRect.h"
#include "engine/render/StencilMarks.h"

namespace tessera {

class RenderTexture;

// The multisampled buffer that multisampled targets are drawn through, a band of rows at a time.
// A target's samples are needed only while it is drawn, and a whole target's worth costs four
// times its image: the band is as wide as the widest target and a fixed number of rows high, and
// each band of a target is drawn into it and resolved into the target's image before the next.
// Bands start at fixed rows, so a pixel is always drawn at the same place of its band and looks
// the same whether the whole target is drawn or only a part of it. What the target is given is
// therefore kept until it ends, and drawn again for each band.
class SampleBand {
public:
    static constexpr int kRows = 128;

    // Batches given to the target, or one batch.
    struct Recorded {
        std::span<const std::unique_ptr<DrawBatch>> batches;
        DrawBatch* batch = nullptr;
    };

    SampleBand() = default;
    SampleBand(const SampleBand&) = delete;
    SampleBand& operator=(const SampleBand&) = delete;
    ~SampleBand();

    // The first row of the band that holds the row.
    static int BandStart(int row) { return row / kRows * kRows; }

    // Binds the band for drawing the rows of a width x height target from bandStart on, with the
    // viewport placed so that target pixels land where they would on the target itself; false
    // (logged once) when the GPU refused the buffer.
    bool Bind(int width, int height, int samples, int bandStart);
    // Binds the band again, now with a stencil buffer; false when the GPU offers none.
    bool BindStencilForDrawing();
    int FreshStencilValue() { return stencil_.FreshValue(); }
    // Binds the band being drawn again, as sampling a texture may have bound another buffer.
    bool Rebind() { return Bind(targetWidth_, targetHeight_, samples_, bandStart_); }
    // The first row of the band being drawn.
    int Start() const { return bandStart_; }
    // Resolves the part of the target, inside the bound band, into the target's image.
    void ResolveInto(RenderTexture& target, PixelRect part) const;

    // What the target is given, in order, until it ends.
    void Record(std::span<const std::unique_ptr<DrawBatch>> batches) {
        recorded_.push_back({batches});
    }
    void Record(DrawBatch& batch) { recorded_.push_back({{}, &batch}); }
    std::span<const Recorded> Records() const { return recorded_; }
    void ForgetRecords() { recorded_.clear(); }

    // Draws the areas of the target band by band: each band they reach is bound, `drawBand` draws
    // the areas' parts inside it, and those are resolved into the target's image. Stops at a band
    // the GPU refuses.
    void DrawBands(RenderTexture& target, std::span<const PixelRect> areas,
                   const std::function<void(std::span<const PixelRect>)>& drawBand);

private:
    bool Ensure(int width, int samples);
    bool EnsureResolveBand();
    void Release();

    unsigned framebuffer_ = 0;
    unsigned color_ = 0;
    // GL ES only: the band's samples resolved in place before they move to the target's rows.
    unsigned resolveFramebuffer_ = 0;
    unsigned resolveColor_ = 0;
    StencilMarks stencil_;
    int width_ = 0;
    // As asked for, and as the GPU gives them.
    int samples_ = 0;
    int storedSamples_ = 0;
    int targetWidth_ = 0;
    int targetHeight_ = 0;
    int bandStart_ = 0;
    unsigned generation_ = 0;
    bool refused_ = false;
    std::vector<Recorded> recorded_;
    std::vector<PixelRect> bandAreas_;
};

}  // namespace tessera
