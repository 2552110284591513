/*
 * Draws batches of triangles into a target between BeginTarget and EndTarget, limited to a set of
 * areas when some are given. Without anti-aliasing, Draw sends a batch to the GPU at once; with
 * it, Draw only records the batch, and EndTarget replays the records for each band. Both ways run
 * through BeginPass, DrawAt and EndPass. These share cached copies of the program and the blending
 * mode, so code that changes either in GL directly must bring the cache into line.
 */
#include "engine/render/Renderer.h"

#include <algorithm>
#include <array>

#include "engine/render/Gl.h"
#include "engine/render/GpuContext.h"
#include "engine/render/ScreenTarget.h"
#include "engine/render/ShaderProgram.h"
#include "engine/runtime/Log.h"

namespace tessera {

namespace {
// Sending a few vertices between two runs again costs less than a call of its own.
constexpr std::uint32_t kRunGapToBridge = 64;

// Sorts the runs in place, joins near neighbours and hands each piece to send. The list must not
// be empty, since its front is read first. False means send refused a piece, and earlier pieces
// may already have gone out.
template <class Send>
bool SendRuns(std::vector<VertexRun>& runs, Send send) {
    std::sort(runs.begin(), runs.end(),
              [](const VertexRun& a, const VertexRun& b) { return a.first < b.first; });
    VertexRun piece = runs.front();
    for (const VertexRun& run : std::span(runs).subspan(1)) {
        const std::uint32_t end = piece.first + piece.count;
        // After a piece holding vertices 0 to 9, end is 10: a run starting at 50 joins it, while
        // one starting at 75 is past 74 and begins a new piece.
        if (run.first <= end + kRunGapToBridge) {
            // A run lying inside the piece must not shorten it: 0 to 99 followed by 10 to 19 still
            // ends at 100.
            piece.count = std::max(end, run.first + run.count) - piece.first;
            continue;
        }
        if (!send(piece)) {
            return false;
        }
        piece = run;
    }
    return send(piece);
}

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

// Serves batches without a texture, and the quads with which MarkAreas fills the stencil.
const char* kColoredFragmentShader = R"(
precision mediump float;
in vec4 vColor;
centroid in highp vec2 vUv;
out vec4 fragColor;
void main() {
    fragColor = vColor;
}
)";

// Reload uses this too, with white vertices that let the target's texels through unchanged.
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

// The image holds premultiplied colours. Per channel, a pixel of the keyed area is white and ink
// mixed: the ink's share is how far the pixel is darker than white against how far the ink is;
// the white's share then shows the pattern instead.
const char* kKeyedFragmentShader = R"(
precision mediump float;
in vec4 vColor;
centroid in highp vec2 vUv;
uniform sampler2D uTexture;
uniform highp sampler2D uKey;
uniform sampler2D uPattern;
uniform highp float uSelected;
uniform highp vec3 uPatternX;
uniform highp vec3 uPatternY;
uniform vec3 uInk;
out vec4 fragColor;
void main() {
    vec4 color = texture(uTexture, vUv);
    highp vec2 key = floor(texture(uKey, vUv).rg * 255.0 + 0.5);
    if (key.r + 256.0 * key.g == uSelected) {
        highp vec3 uv = vec3(vUv, 1.0);
        vec3 pattern = texture(uPattern, vec2(dot(uPatternX, uv), dot(uPatternY, uv))).rgb;
        vec3 ink = clamp((color.a - color.rgb) / max(1.0 - uInk, 1.0 / 255.0), 0.0, 1.0);
        color.rgb += (1.0 - ink) * (pattern - 1.0) * color.a;
    }
    fragColor = color * vColor;
}
)";
// The key travels in the first texture coordinate, the same over a whole triangle.
const char* kKeysFragmentShader = R"(
precision mediump float;
in vec4 vColor;
centroid in highp vec2 vUv;
out vec4 fragColor;
void main() {
    highp float key = floor(vUv.x + 0.5);
    highp float high = floor(key / 256.0);
    fragColor = vec4((key - high * 256.0) / 255.0, high / 255.0, 0.0, 1.0);
}
)";
}  // namespace

Renderer::Renderer(Options options)
    : colored_(std::make_unique<ShaderProgram>(kVertexShader, kColoredFragmentShader)),
      textured_(std::make_unique<ShaderProgram>(kVertexShader, kTexturedFragmentShader)),
      keyed_(std::make_unique<ShaderProgram>(kVertexShader, kKeyedFragmentShader)),
      keys_(std::make_unique<ShaderProgram>(kVertexShader, kKeysFragmentShader)),
      screen_(std::make_unique<RenderTexture>(1, 1, options.antiAliasing, "screen")),
      previous_(CurrentRenderer()) {
    // Renderers nest like a stack: each remembers the one that was current before it and puts it
    // back when destroyed, so the last one made has to go first.
    CurrentRenderer() = this;
    ScreenTarget::Set(screen_.get());
    // A linked program keeps the texture unit of each sampler, so these are set once and
    // UseProgram only has to bind textures to the units.
    textured_->Use();
    glUniform1i(textured_->Uniform("uTexture"), 0);
    keyed_->Use();
    glUniform1i(keyed_->Uniform("uTexture"), 0);
    glUniform1i(keyed_->Uniform("uKey"), kKeyUnit);
    glUniform1i(keyed_->Uniform("uPattern"), kPatternUnit);
    glUseProgram(0);
}

Renderer::~Renderer() {
    // The name stays 0 until Reload first needs the sampler, and is valid only in the generation
    // noted there.
    if (pointSampler_ != 0 && GpuContext::Available() &&
        samplerGeneration_ == GpuContext::Generation()) {
        glDeleteSamplers(1, &pointSampler_);
    }
    if (CurrentRenderer() == this) {
        CurrentRenderer() = previous_;
    }
    // A screen that someone else has set since must stay in place.
    if (ScreenTarget::Get() == screen_.get()) {
        ScreenTarget::Set(nullptr);
    }
}

Renderer* Renderer::Current() {
    return CurrentRenderer();
}

bool Renderer::Ready() const {
    return colored_->Valid() && textured_->Valid() && keyed_->Valid() && keys_->Valid();
}

void Renderer::ResizeScreen(int width, int height) {
    screen_->Resize(width, height);
}

bool Renderer::BeginTarget(RenderTexture* target, std::optional<Color> clear,
                           std::optional<PixelRect> area) {
    return area ? BeginTarget(target, clear, std::span<const PixelRect>(&*area, 1))
                : BeginTarget(target, clear, std::span<const PixelRect>{});
}

bool Renderer::BeginTarget(RenderTexture* target, std::optional<Color> clear,
                           std::span<const PixelRect> areas) {
    // A null target means the screen's image, which reaches the window only through
    // PresentToWindow.
    target_ = target ? target : screen_.get();
    area_.reset();
    culling_.Clear();
    stencilled_ = false;
    band_.ForgetRecords();
    banded_ = false;
    if (!Ready() || !target_->BindForDrawing()) {
        return false;
    }
    targetWidth_ = static_cast<float>(target_->Width());
    targetHeight_ = static_cast<float>(target_->Height());
    clear_ = clear;
    // Taken from the areas as given, before they are cut to the target. If all of them lie outside
    // it, requestedAreas_ ends up empty but this stays false, so an unbanded pass gets an empty
    // scissor box instead of drawing the whole target.
    wholeTarget_ = areas.empty();
    requestedAreas_.clear();
    const PixelRect whole{0, 0, target_->Width(), target_->Height()};
    for (const PixelRect& area : areas) {
        if (const PixelRect inside = PixelRect::Intersection(area, whole); !inside.Empty()) {
            requestedAreas_.push_back(inside);
        }
    }
    banded_ = target_->AntiAliasing() > 1;
    // A multisampled target is drawn when it ends, band by band.
    return banded_ || BeginPass(wholeTarget_, requestedAreas_);
}

bool Renderer::BeginPass(bool whole, std::span<const PixelRect> areas) {
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_STENCIL_TEST);
    glEnable(GL_BLEND);
    // Alpha has factors of its own so that coverage adds up: 0.5 over 0.5 gives 0.5 + 0.5 x 0.5 =
    // 0.75, where the colour factors would give 0.5. Blending::Straight in SetBlending uses the
    // same factors, so the cached mode below matches.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    blending_ = Blending::Straight;
    // Makes the next UseProgram bind its program and send uTargetSize again, as this target may
    // differ in size from the last.
    activeProgram_ = nullptr;
    area_.reset();
    culling_.Clear();
    stencilled_ = false;
    if (!whole) {
        // Copied because PassAreas refers to these areas for as long as the pass lasts.
        clippedAreas_.assign(areas.begin(), areas.end());
        area_ = PixelRect::Bounds(clippedAreas_);
        // The scissor alone can cut out a single area, so only several need the stencil. Two areas
        // of 10 x 10 in opposite corners of a 100 x 100 target hold 200 pixels, while their bounds
        // hold 10000.
        stencilled_ = clippedAreas_.size() > 1 && MarkAreas(clippedAreas_, clear_);
        // Without a stencil buffer the areas' bounds are drawn again instead: more pixels, the
        // same picture.
        culling_.Set(PassAreas());
        // MarkAreas has already put the clear colour into the marked pixels, and a glClear of the
        // bounds would also wipe the pixels between them.
        if (stencilled_) {
            return true;
        }
    }
    if (clear_) {
        // glClear obeys the scissor test, so the clear stays inside the area. Scissor sets the
        // test anew for each batch.
        if (area_) {
            glEnable(GL_SCISSOR_TEST);
            glScissor(area_->x, area_->y - RowOffset(), area_->width, area_->height);
        }
        glClearColor(clear_->r, clear_->g, clear_->b, clear_->a);
        glClear(GL_COLOR_BUFFER_BIT);
        glDisable(GL_SCISSOR_TEST);
    }
    return true;
}

// Each of the areas when the stencil singles them out, else their bounds.
std::span<const PixelRect> Renderer::PassAreas() const {
    // Reads area_ unchecked, so it may be asked only in a pass limited to areas. The span points
    // into members and goes stale when they change.
    return stencilled_ ? std::span<const PixelRect>(clippedAreas_)
                       : std::span<const PixelRect>(&*area_, 1);
}

// Areas count rows from the bottom of the target, but a scissor box counts them from the bottom of
// the bound buffer. In a band starting at row 256, an area at y 300 gets its box at 44.
int Renderer::RowOffset() const {
    return banded_ ? band_.Start() : 0;
}

// While banded, drawing goes into the band's buffer and not the target, so binds during a pass
// have to come through here.
bool Renderer::BindDrawBuffer() {
    return banded_ ? band_.Rebind() : target_->BindForDrawing();
}

bool Renderer::BindStencil() {
    return banded_ ? band_.BindStencilForDrawing() : target_->BindStencilForDrawing();
}

int Renderer::FreshStencilValue() {
    return banded_ ? band_.FreshStencilValue() : target_->FreshStencilValue();
}

// Pixels of the areas get a stencil value of their own, and the clear colour when there is one;
// every batch then draws where that value is only.
bool Renderer::MarkAreas(std::span<const PixelRect> areas, std::optional<Color> clear) {
    if (!BindStencil()) {
        return false;
    }
    // A fresh value saves clearing the stencil for each pass: marks left by earlier passes hold
    // other values and fail the equality test.
    const int value = FreshStencilValue();
    marks_.vertices.clear();
    marks_.indices.clear();
    const Color32 color = Color32::From(clear.value_or(Color::Clear()));
    for (const PixelRect& area : areas) {
        if (area.Empty()) {
            continue;
        }
        const auto base = static_cast<std::uint32_t>(marks_.vertices.size());
        const auto x0 = static_cast<float>(area.x);
        const auto y0 = static_cast<float>(area.y);
        const auto x1 = static_cast<float>(area.x + area.width);
        const auto y1 = static_cast<float>(area.y + area.height);
        marks_.vertices.insert(marks_.vertices.end(),
                               {Vertex{{x0, y0}, color, {}}, Vertex{{x1, y0}, color, {}},
                                Vertex{{x1, y1}, color, {}}, Vertex{{x0, y1}, color, {}}});
        // Two triangles share the corner at base; the second area has base 4 and gets 4, 5, 6 and
        // 4, 6, 7.
        marks_.indices.insert(marks_.indices.end(),
                              {base, base + 1, base + 2, base, base + 2, base + 3});
    }
    marks_.MarkChanged();
    glEnable(GL_STENCIL_TEST);
    glStencilMask(0xff);
    // The test passes everywhere and each operation replaces, so a covered pixel takes the value
    // whatever it held, also where areas overlap.
    glStencilFunc(GL_ALWAYS, value, 0xff);
    glStencilOp(GL_REPLACE, GL_REPLACE, GL_REPLACE);
    // Without a clear colour the quads may leave nothing but their stencil mark.
    if (!clear) {
        glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    }
    Upload(marks_);
    UseProgram(nullptr);
    BindDrawBuffer();
    // The clear colour has to replace what is there, even when it is transparent.
    SetBlending(Blending::Off);
    glEnable(GL_SCISSOR_TEST);
    glScissor(area_->x, area_->y - RowOffset(), area_->width, area_->height);
    marks_.gpu.Draw();
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    // From here on batches reach marked pixels only, and the zero mask keeps them from altering
    // the marks. EndPass restores the mask, without which a later clear of the stencil would have
    // no effect.
    glStencilFunc(GL_EQUAL, value, 0xff);
    glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
    glStencilMask(0);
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
        // Premultiplied colours already carry their alpha, and multiplying by it again would
        // darken translucent pixels.
        glBlendFuncSeparate(blending == Blending::Premultiplied ? GL_ONE : GL_SRC_ALPHA,
                            GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    }
    blending_ = blending;
}

void Renderer::UseProgram(Texture* texture) {
    const ShaderProgram* program = texture ? textured_.get() : colored_.get();
    if (program != activeProgram_) {
        program->Use();
        // Uniforms belong to one program, so each switch has to send the size again.
        glUniform2f(program->Uniform("uTargetSize"), targetWidth_, targetHeight_);
        activeProgram_ = program;
    }
    // Bound even when the program stays the same, since successive batches may differ in texture
    // alone.
    if (texture) {
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, texture->GpuName());
    }
}

void Renderer::UseProgram(const DrawBatch& batch) {
    // The key pass takes its number from the vertices, so a batch's textures and pattern play no
    // part.
    if (keyPass_) {
        if (activeProgram_ != keys_.get()) {
            keys_->Use();
            glUniform2f(keys_->Uniform("uTargetSize"), targetWidth_, targetHeight_);
            activeProgram_ = keys_.get();
        }
        return;
    }
    const PatternKey& keyed = batch.patternKey;
    // The pattern replaces white of an image, so a batch without an image is drawn plainly, as is
    // one whose pattern is not shown.
    if (!batch.texture || !keyed.Shows()) {
        UseProgram(batch.texture.get());
        return;
    }
    if (activeProgram_ != keyed_.get()) {
        keyed_->Use();
        glUniform2f(keyed_->Uniform("uTargetSize"), targetWidth_, targetHeight_);
        activeProgram_ = keyed_.get();
    }
    // Each vector is one row of the map, and its dot product with (u, v, 1) gives one pattern
    // coordinate. With 2, 0, 0, 2, 0.5, 0 the point (0.25, 0.5) goes to (2 x 0.25 + 0.5, 2 x 0.5)
    // = (1, 1).
    const std::array<float, 6>& m = keyed.toPattern;
    glUniform1f(keyed_->Uniform("uSelected"), static_cast<float>(keyed.selected));
    glUniform3f(keyed_->Uniform("uPatternX"), m[0], m[2], m[4]);
    glUniform3f(keyed_->Uniform("uPatternY"), m[1], m[3], m[5]);
    glUniform3f(keyed_->Uniform("uInk"), keyed.ink.r, keyed.ink.g, keyed.ink.b);
    glActiveTexture(GL_TEXTURE0 + kKeyUnit);
    glBindTexture(GL_TEXTURE_2D, keyed.key->GpuName());
    glActiveTexture(GL_TEXTURE0 + kPatternUnit);
    glBindTexture(GL_TEXTURE_2D, keyed.pattern->GpuName());
    // Leaves unit 0 active, so a texture bound later without naming a unit does not displace the
    // key or the pattern.
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, batch.texture->GpuName());
}

// Vertices changed in place since a complete upload are sent alone, runs that lie close together
// in one piece.
void Renderer::Upload(DrawBatch& batch) {
    if (batch.uploadedVersion == batch.version && batch.gpu.IsCurrent()) {
        return;
    }
    // Refuses a run that reaches past the vertices. The sum is widened first, so it cannot wrap
    // round in 32 bits and slip through.
    const auto send = [&batch](const VertexRun& run) {
        return static_cast<std::size_t>(run.first) + run.count <= batch.vertices.size() &&
               batch.gpu.UpdateVertices(run.first,
                                        std::span(batch.vertices).subspan(run.first, run.count));
    };
    // The runs hold only the changes made after runsSince, so they fit a GPU copy of exactly that
    // version. A copy at version 5 with runsSince at 7 lacks changes the runs do not list, and is
    // sent whole.
    const bool patched = !batch.changedRuns.empty() && batch.uploadedVersion == batch.runsSince &&
                         SendRuns(batch.changedRuns, send);
    // This also covers a patch that stopped half way, because the vertices are all sent again.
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
        // Where the clip misses the area the size becomes zero, and such a box lets no pixel
        // through.
        clip = PixelRect::Intersection(clip, *area_);
    }
    glEnable(GL_SCISSOR_TEST);
    // glScissor refuses negative sizes, and a batch's clip has not been through Intersection when
    // there is no area.
    glScissor(clip.x, clip.y - RowOffset(), std::max(clip.width, 0), std::max(clip.height, 0));
}

// The culled triangles go in steps too.
void Renderer::DrawCulled(DrawBatch& batch) {
    const std::span<const std::uint32_t> indices = culling_.Culled();
    for (std::size_t first = 0; first < indices.size();) {
        // Room counts triangles and the list holds three indices for each, so a step ends between
        // triangles: room for 100 sends up to 300 indices. The loop advances only while Room is
        // above 0.
        const std::size_t count = std::min(indices.size() - first, backlog_.Room() * 3);
        batch.gpu.DrawIndices(indices.subspan(first, count));
        backlog_.Add(count / 3);
        first += count;
    }
}

// In a banded target the batch is only noted here, and DrawBands draws it for each band it visits.
void Renderer::Draw(DrawBatch& batch) {
    if (banded_) {
        band_.Record(batch);
        return;
    }
    DrawAt(batch, 0);
}

// The index is the batch's place in the list that DrawAll or DrawKeys walks, and 0 for a batch
// drawn alone.
void Renderer::DrawAt(DrawBatch& batch, std::size_t batchIndex) {
    if (batch.indices.empty() || (keyPass_ && !batch.drawsKey)) {
        return;
    }
    const bool culled = area_ && culling_.Cull(batch, batchIndex);
    // Leaving before Upload keeps the batch's changes pending, since uploadedVersion stays behind,
    // so a later draw that does reach an area sends them.
    if (culled && culling_.Culled().empty()) {
        return;
    }
    Upload(batch);
    // Sampling a texture may bind framebuffers.
    UseProgram(batch);
    BindDrawBuffer();
    // A key is a number split over two bytes, and mixing it with what lies below would make a
    // different number.
    SetBlending(batch.opaque || keyPass_ ? Blending::Off
                : batch.premultiplied    ? Blending::Premultiplied
                                         : Blending::Straight);
    Scissor(batch);
    if (culled) {
        DrawCulled(batch);
        return;
    }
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
    if (banded_) {
        band_.Record(batches);
        return;
    }
    DrawAll(batches);
}

// Keys are drawn from the first batch on: what covers a keyed area in the image keeps no key
// of its own.
void Renderer::DrawKeys(std::span<const std::unique_ptr<DrawBatch>> batches) {
    // While this is set, DrawAt skips batches that draw no key and UseProgram picks keys_ for the
    // rest. It has to be reset afterwards, or ordinary batches would be drawn as keys.
    keyPass_ = true;
    if (area_) {
        culling_.Set(PassAreas());
    }
    for (std::size_t i = 0; i < batches.size(); ++i) {
        DrawAt(*batches[i], i);
    }
    keyPass_ = false;
}

void Renderer::DrawAll(std::span<const std::unique_ptr<DrawBatch>> batches) {
    if (area_) {
        // The grouping is made over the whole list, so the index passed to DrawAt below must be a
        // position in this same span.
        culling_.GroupByCover(batches, PassAreas());
    }
    for (std::size_t i = 0; i < batches.size(); ++i) {
        DrawAt(*batches[i], i);
    }
    // The grouping holds for this list only; whatever is drawn next is culled against the plain
    // areas again.
    if (area_) {
        culling_.Set(PassAreas());
    }
}

void Renderer::EndTarget() {
    // The recorded batches reach the GPU here, so the target, the clear colour and the records
    // must last until now and are let go only afterwards.
    if (target_ && banded_) {
        DrawBands();
    }
    EndPass();
    if (target_) {
        target_->MarkDrawn();
    }
    backlog_.EndStep();
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    target_ = nullptr;
    banded_ = false;
    band_.ForgetRecords();
}

void Renderer::EndPass() {
    // A scissor left on would also cut later clears, and the blit in PresentToWindow.
    glDisable(GL_SCISSOR_TEST);
    if (stencilled_) {
        glDisable(GL_STENCIL_TEST);
        glStencilMask(0xff);
        stencilled_ = false;
    }
    area_.reset();
}

// Each band the drawing reaches gets the areas' parts inside it, drawn as a target of their own
// would be.
void Renderer::DrawBands() {
    const PixelRect whole{0, 0, target_->Width(), target_->Height()};
    // A request without areas becomes a single area as large as the target, as the band is given
    // areas in either case.
    const std::span<const PixelRect> areas =
        wholeTarget_ ? std::span<const PixelRect>(&whole, 1) : requestedAreas_;
    band_.DrawBands(*target_, areas, [this](std::span<const PixelRect> bandAreas) {
        // The band's pixels between the areas, and all of them without a clear, start out as the
        // target holds them.
        if (!clear_ || bandAreas.size() > 1) {
            // With a clear and a single area nothing needs reading back, since the clear covers
            // each pixel of the bounds.
            Reload(PixelRect::Bounds(bandAreas));
        }
        // Has to follow Reload, which would paint over the clear colour and leaves its own
        // program, blending and scissor behind. The first argument is false even for a whole
        // target, because each band is limited to its own part.
        BeginPass(false, bandAreas);
        for (const SampleBand::Recorded& recorded : band_.Records()) {
            if (recorded.batch) {
                DrawAt(*recorded.batch, 0);
            } else {
                DrawAll(recorded.batches);
            }
        }
        EndPass();
    });
}

// Every sample of a pixel gets the pixel as the target holds it.
void Renderer::Reload(PixelRect area) {
    const auto x0 = static_cast<float>(area.x);
    const auto y0 = static_cast<float>(area.y);
    const auto x1 = static_cast<float>(area.x + area.width);
    const auto y1 = static_cast<float>(area.y + area.height);
    const Color32 white{255, 255, 255, 255};
    // Dividing the position by the target's size puts each pixel centre on the centre of its own
    // texel: in a target 200 wide, x 50 gives 0.25.
    const auto corner = [&](float x, float y) {
        return Vertex{{x, y}, white, {x / targetWidth_, y / targetHeight_}};
    };
    reload_.vertices = {corner(x0, y0), corner(x1, y0), corner(x1, y1), corner(x0, y1)};
    reload_.indices = {0, 1, 2, 0, 2, 3};
    reload_.MarkChanged();
    Upload(reload_);
    glDisable(GL_STENCIL_TEST);
    // This runs ahead of BeginPass, so the cached program may date from another target with
    // another size.
    activeProgram_ = nullptr;
    UseProgram(target_);
    // A sampler object overrides the texture's own settings while bound, so the target is read
    // texel by texel without changing how others sample it.
    if (pointSampler_ == 0) {
        glGenSamplers(1, &pointSampler_);
        glSamplerParameteri(pointSampler_, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glSamplerParameteri(pointSampler_, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        glSamplerParameteri(pointSampler_, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glSamplerParameteri(pointSampler_, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        samplerGeneration_ = GpuContext::Generation();
    }
    glBindSampler(0, pointSampler_);
    BindDrawBuffer();
    // The copy must replace the pixels, alpha included. It is switched off directly because
    // blending_ need not match GL before BeginPass has run.
    glDisable(GL_BLEND);
    blending_ = Blending::Off;
    glEnable(GL_SCISSOR_TEST);
    glScissor(area.x, area.y - RowOffset(), area.width, area.height);
    reload_.gpu.Draw();
    // Left bound, it would force nearest filtering on each texture drawn from unit 0 afterwards.
    glBindSampler(0, 0);
}

void Renderer::PresentToWindow(int drawableWidth, int drawableHeight) {
    if (!screen_->BindForReading()) {
        return;
    }
    // BindForReading set only the reading side, so the window can take the drawing side.
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    // If the sizes differ the image is stretched to the window, taking the nearest pixel without
    // smoothing.
    glBlitFramebuffer(0, 0, screen_->Width(), screen_->Height(), 0, 0, drawableWidth,
                      drawableHeight, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

}  // namespace tessera
