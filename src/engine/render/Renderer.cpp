#include "engine/render/Renderer.h"

#include <epoxy/gl.h>

#include <algorithm>

#include "engine/render/ScreenTarget.h"
#include "engine/render/ShaderProgram.h"
#include "engine/runtime/Log.h"

namespace tessera {

namespace {
Renderer*& CurrentRenderer() {
    static Renderer* current = nullptr;
    return current;
}

// Texture coordinates are sampled at the centroid, so a multisampled edge pixel reads the texture
// inside its primitive and a glyph never picks up its neighbour in the atlas.
const char* kVertexShader = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec4 aColor;
layout(location = 2) in vec2 aUv;
uniform vec2 uTargetSize;
out vec4 vColor;
centroid out highp vec2 vUv;
void main() {
    gl_Position = vec4(aPosition / uTargetSize * 2.0 - 1.0, 0.0, 1.0);
    vColor = aColor;
    vUv = aUv;
}
)";

const char* kColoredFragmentShader = R"(
precision mediump float;
in vec4 vColor;
centroid in highp vec2 vUv;
out vec4 fragColor;
void main() {
    fragColor = vColor;
}
)";

const char* kTexturedFragmentShader = R"(
precision mediump float;
in vec4 vColor;
centroid in highp vec2 vUv;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() {
    fragColor = texture(uTexture, vUv) * vColor;
}
)";
}  // namespace

Renderer::Renderer(Options options)
    : colored_(std::make_unique<ShaderProgram>(kVertexShader, kColoredFragmentShader)),
      textured_(std::make_unique<ShaderProgram>(kVertexShader, kTexturedFragmentShader)),
      screen_(std::make_unique<RenderTexture>(1, 1, options.antiAliasing, "screen")),
      previous_(CurrentRenderer()) {
    CurrentRenderer() = this;
    ScreenTarget::Set(screen_.get());
    textured_->Use();
    glUniform1i(textured_->Uniform("uTexture"), 0);
    glUseProgram(0);
}

Renderer::~Renderer() {
    if (CurrentRenderer() == this) {
        CurrentRenderer() = previous_;
    }
    if (ScreenTarget::Get() == screen_.get()) {
        ScreenTarget::Set(nullptr);
    }
}

Renderer* Renderer::Current() {
    return CurrentRenderer();
}

bool Renderer::Ready() const {
    return colored_->Valid() && textured_->Valid();
}

void Renderer::ResizeScreen(int width, int height) {
    screen_->Resize(width, height);
}

bool Renderer::BeginTarget(RenderTexture* target, std::optional<Color> clear,
                           std::optional<PixelRect> area) {
    target_ = target ? target : screen_.get();
    area_ = area;
    if (!Ready() || !target_->BindForDrawing()) {
        return false;
    }
    targetWidth_ = static_cast<float>(target_->Width());
    targetHeight_ = static_cast<float>(target_->Height());
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_SCISSOR_TEST);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    blending_ = Blending::Straight;
    if (clear) {
        if (area_) {
            glEnable(GL_SCISSOR_TEST);
            glScissor(area_->x, area_->y, std::max(area_->width, 0), std::max(area_->height, 0));
        }
        glClearColor(clear->r, clear->g, clear->b, clear->a);
        glClear(GL_COLOR_BUFFER_BIT);
        glDisable(GL_SCISSOR_TEST);
    }
    activeProgram_ = nullptr;
    return true;
}

void Renderer::SetBlending(Blending blending) {
    if (blending == blending_) {
        return;
    }
    if (blending == Blending::Off) {
        glDisable(GL_BLEND);
    } else {
        glEnable(GL_BLEND);
        glBlendFuncSeparate(blending == Blending::Premultiplied ? GL_ONE : GL_SRC_ALPHA,
                            GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    }
    blending_ = blending;
}

void Renderer::UseProgramFor(const DrawBatch& batch) {
    const ShaderProgram* program = batch.texture ? textured_.get() : colored_.get();
    if (program != activeProgram_) {
        program->Use();
        glUniform2f(program->Uniform("uTargetSize"), targetWidth_, targetHeight_);
        activeProgram_ = program;
    }
    if (batch.texture) {
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, batch.texture->GpuName());
    }
}

// Vertices changed in place since a complete upload are sent alone.
void Renderer::Upload(DrawBatch& batch) {
    if (batch.uploadedVersion == batch.version && batch.gpu.IsCurrent()) {
        return;
    }
    const auto send = [&batch](const VertexRun& run) {
        return static_cast<std::size_t>(run.first) + run.count <= batch.vertices.size() &&
               batch.gpu.UpdateVertices(run.first,
                                        std::span(batch.vertices).subspan(run.first, run.count));
    };
    const bool patched = !batch.changedRuns.empty() && batch.uploadedVersion == batch.runsSince &&
                         std::all_of(batch.changedRuns.begin(), batch.changedRuns.end(), send);
    if (!patched) {
        batch.gpu.Upload(batch.vertices, batch.indices);
    }
    batch.changedRuns.clear();
    batch.uploadedVersion = batch.version;
}

void Renderer::Scissor(const DrawBatch& batch) const {
    if (!batch.clipped && !area_) {
        glDisable(GL_SCISSOR_TEST);
        return;
    }
    PixelRect clip = batch.clipped ? batch.clip : *area_;
    if (batch.clipped && area_) {
        const int x0 = std::max(clip.x, area_->x);
        const int y0 = std::max(clip.y, area_->y);
        const int x1 = std::min(clip.x + clip.width, area_->x + area_->width);
        const int y1 = std::min(clip.y + clip.height, area_->y + area_->height);
        clip = {x0, y0, x1 - x0, y1 - y0};
    }
    glEnable(GL_SCISSOR_TEST);
    glScissor(clip.x, clip.y, std::max(clip.width, 0), std::max(clip.height, 0));
}

void Renderer::Draw(DrawBatch& batch) {
    if (batch.indices.empty()) {
        return;
    }
    Upload(batch);
    // Sampling a render target resolves it, which rebinds framebuffers.
    UseProgramFor(batch);
    target_->BindForDrawing();
    SetBlending(batch.opaque          ? Blending::Off
                : batch.premultiplied ? Blending::Premultiplied
                                      : Blending::Straight);
    Scissor(batch);
    // A large batch goes in steps, so that the rasteriser never holds all of it at once.
    const std::size_t triangles = batch.gpu.TriangleCount();
    for (std::size_t first = 0; first < triangles;) {
        const std::size_t count = std::min(triangles - first, backlog_.Room());
        batch.gpu.Draw(first, count);
        backlog_.Add(count);
        first += count;
    }
}

void Renderer::Draw(std::span<const std::unique_ptr<DrawBatch>> batches) {
    for (const auto& batch : batches) {
        Draw(*batch);
    }
}

void Renderer::EndTarget() {
    glDisable(GL_SCISSOR_TEST);
    if (target_) {
        target_->MarkDrawn(area_);
    }
    backlog_.EndStep();
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    target_ = nullptr;
    area_.reset();
}

void Renderer::PresentToWindow(int drawableWidth, int drawableHeight) {
    if (!screen_->BindForReading()) {
        return;
    }
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glBlitFramebuffer(0, 0, screen_->Width(), screen_->Height(), 0, 0, drawableWidth,
                      drawableHeight, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

}  // namespace tessera
