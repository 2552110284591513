#pragma once

#include <memory>
#include <optional>
#include <span>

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
    void Draw(std::span<const std::unique_ptr<DrawBatch>> batches);
    void Draw(DrawBatch& batch);
    void EndTarget();

    // Copies the screen target to the window's framebuffer of the given drawable size.
    void PresentToWindow(int drawableWidth, int drawableHeight);

private:
    void UseProgramFor(const DrawBatch& batch);
    static void Upload(DrawBatch& batch);
    void Scissor(const DrawBatch& batch) const;
    enum class Blending { Straight, Premultiplied, Off };
    void SetBlending(Blending blending);

    std::unique_ptr<ShaderProgram> colored_;
    std::unique_ptr<ShaderProgram> textured_;
    std::unique_ptr<RenderTexture> screen_;
    GpuBacklog backlog_;
    RenderTexture* target_ = nullptr;
    std::optional<PixelRect> area_;
    const ShaderProgram* activeProgram_ = nullptr;
    Blending blending_ = Blending::Straight;
    float targetWidth_ = 1;
    float targetHeight_ = 1;
    Renderer* previous_ = nullptr;
};

}  // namespace tessera
