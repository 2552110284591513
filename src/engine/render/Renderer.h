#pragma once

#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "engine/render/AreaCulling.h"
#include "engine/render/DrawBatch.h"
#include "engine/render/GpuBacklog.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/SampleBand.h"
#include "engine/runtime/Color.h"

namespace tessera {

class ShaderProgram;

// Draws batches of user-interface triangles with GL. Frames go into a screen target of the
// window's size (multisampled when asked) that is copied to the window to be shown, so the
// window and the headless platform draw and read pixels the same way.
class Renderer {
public:
    struct Options {
        int antiAliasing = 4;
    };

    // Needs a current GL context.
    explicit Renderer(Options options);
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;
    ~Renderer();

    // The renderer of the running platform; null when nothing renders.
    static Renderer* Current();

    bool Ready() const;
    void ResizeScreen(int width, int height);
    RenderTexture& Screen() { return *screen_; }

    // Starts drawing into a target (null: the screen), optionally clearing it first. With an
    // area, the clearing and every batch stay inside it and the rest of the target keeps what
    // it holds, so a changed part of a kept image is drawn again at the cost of that part.
    bool BeginTarget(RenderTexture* target, std::optional<Color> clear,
                     std::optional<PixelRect> area = std::nullopt);
    // The same for areas made of rectangles, which may overlap: the pixels outside all of them
    // keep what they hold, and batches send only the triangles that can reach them. Several
    // rectangles are singled out with the target's stencil buffer, drawn in one pass.
    bool BeginTarget(RenderTexture* target, std::optional<Color> clear,
                     std::span<const PixelRect> areas);
    // Batches given to a multisampled target are drawn when it ends, band by band: they must
    // stay as they are until then.
    void Draw(std::span<const std::unique_ptr<DrawBatch>> batches);
    void Draw(DrawBatch& batch);
    // Draws, of the batches, those that hold key values, in their keys: red plus 256 times green
    // in bytes. For a single-sampled target.
    void DrawKeys(std::span<const std::unique_ptr<DrawBatch>> batches);
    void EndTarget();

    // Copies the screen target to the window's framebuffer of the given drawable size.
    void PresentToWindow(int drawableWidth, int drawableHeight);

private:
    bool BeginPass(bool whole, std::span<const PixelRect> areas);
    void EndPass();
    void DrawBands();
    void Reload(PixelRect area);
    bool BindDrawBuffer();
    bool BindStencil();
    int FreshStencilValue();
    void DrawAll(std::span<const std::unique_ptr<DrawBatch>> batches);
    void UseProgram(Texture* texture);
    void UseProgram(const DrawBatch& batch);
    static void Upload(DrawBatch& batch);
    void Scissor(const DrawBatch& batch) const;
    bool MarkAreas(std::span<const PixelRect> areas, std::optional<Color> clear);
    std::span<const PixelRect> PassAreas() const;
    // Where the pass's rows start on the buffer drawn into.
    int RowOffset() const;
    void DrawAt(DrawBatch& batch, std::size_t batchIndex);
    void DrawCulled(DrawBatch& batch);
    enum class Blending { Straight, Premultiplied, Off };
    static constexpr int kKeyUnit = 1;
    static constexpr int kPatternUnit = 2;
    void SetBlending(Blending blending);

    std::unique_ptr<ShaderProgram> colored_;
    std::unique_ptr<ShaderProgram> textured_;
    std::unique_ptr<ShaderProgram> keyed_;
    std::unique_ptr<ShaderProgram> keys_;
    // Set while DrawKeys draws.
    bool keyPass_ = false;
    std::unique_ptr<RenderTexture> screen_;
    GpuBacklog backlog_;
    SampleBand band_;
    RenderTexture* target_ = nullptr;
    std::optional<Color> clear_;
    bool wholeTarget_ = true;
    std::vector<PixelRect> requestedAreas_;
    // Drawn through the band: what the target is given is kept and drawn when it ends.
    bool banded_ = false;
    DrawBatch reload_;
    unsigned pointSampler_ = 0;
    unsigned samplerGeneration_ = 0;
    // The bounds of the areas the current pass draws into.
    std::optional<PixelRect> area_;
    std::vector<PixelRect> clippedAreas_;
    AreaCulling culling_;
    bool stencilled_ = false;
    DrawBatch marks_;
    const ShaderProgram* activeProgram_ = nullptr;
    Blending blending_ = Blending::Straight;
    float targetWidth_ = 1;
    float targetHeight_ = 1;
    Renderer* previous_ = nullptr;
};

}  // namespace tessera
