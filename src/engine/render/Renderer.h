#pragma once

#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "engine/render/AreaMask.h"
#include "engine/render/DrawBatch.h"
#include "engine/render/GpuBacklog.h"
#include "engine/render/RenderTexture.h"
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
    void Draw(std::span<const std::unique_ptr<DrawBatch>> batches);
    void Draw(DrawBatch& batch);
    void EndTarget();

    // Copies the screen target to the window's framebuffer of the given drawable size.
    void PresentToWindow(int drawableWidth, int drawableHeight);

private:
    void UseProgramFor(const DrawBatch& batch);
    static void Upload(DrawBatch& batch);
    void Scissor(const DrawBatch& batch) const;
    bool MarkAreas(std::span<const PixelRect> areas, std::optional<Color> clear);
    // Where the drawing of each area may start: after the last opaque rectangle of the batches
    // that hides the whole area, whatever was drawn before.
    void GroupAreasByCover(std::span<const std::unique_ptr<DrawBatch>> batches);
    // An opaque rectangle of a batch and the pixels it wholly covers.
    struct Cover {
        std::size_t batch = 0;
        std::size_t firstIndex = 0;
        PixelRect pixels;
    };
    static void FindCovers(const DrawBatch& batch, std::size_t batchIndex,
                           std::vector<Cover>& covers);
    void SetAreas(std::span<const PixelRect> areas);
    void DrawAt(DrawBatch& batch, std::size_t batchIndex);
    // The triangles of the batch that can reach an area they are not hidden from; false when
    // that is all of them.
    bool CullToAreas(const DrawBatch& batch, std::size_t batchIndex);
    void DrawCulled(DrawBatch& batch);
    enum class Blending { Straight, Premultiplied, Off };
    void SetBlending(Blending blending);

    std::unique_ptr<ShaderProgram> colored_;
    std::unique_ptr<ShaderProgram> textured_;
    std::unique_ptr<RenderTexture> screen_;
    GpuBacklog backlog_;
    RenderTexture* target_ = nullptr;
    // The bounds of the areas drawn into.
    std::optional<PixelRect> area_;
    std::vector<PixelRect> clippedAreas_;
    // Areas drawn from the same point of the batches on, a triangle of a batch by its first
    // index; the first group starts at the beginning.
    struct AreaGroup {
        std::size_t batch = 0;
        std::size_t firstIndex = 0;
        AreaMask mask;
    };
    std::vector<AreaGroup> areaGroups_;
    std::vector<Cover> covers_;
    std::vector<std::size_t> areaCover_;
    std::vector<PixelRect> groupAreas_;
    bool stencilled_ = false;
    DrawBatch marks_;
    std::vector<std::uint32_t> culledIndices_;
    const ShaderProgram* activeProgram_ = nullptr;
    Blending blending_ = Blending::Straight;
    float targetWidth_ = 1;
    float targetHeight_ = 1;
    Renderer* previous_ = nullptr;
};

}  // namespace tessera
