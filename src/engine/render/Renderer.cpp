#include "engine/render/Renderer.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/render/GpuContext.h"
#include "engine/render/ScreenTarget.h"
#include "engine/render/ShaderProgram.h"
#include "engine/runtime/Log.h"

namespace tessera {

namespace {
PixelRect Intersection(PixelRect a, PixelRect b) {
    const int x0 = std::max(a.x, b.x);
    const int y0 = std::max(a.y, b.y);
    const int x1 = std::min(a.x + a.width, b.x + b.width);
    const int y1 = std::min(a.y + a.height, b.y + b.height);
    return {x0, y0, x1 - x0, y1 - y0};
}

bool Contains(PixelRect outer, PixelRect inner) {
    return inner.x >= outer.x && inner.y >= outer.y &&
           inner.x + inner.width <= outer.x + outer.width &&
           inner.y + inner.height <= outer.y + outer.height;
}

// The pixels an axis-aligned rectangle covers with all their samples. Vertices reach the
// rasteriser snapped to a fraction of a pixel, so an edge within that of a pixel's edge counts as
// on it.
PixelRect WholePixelsInside(float minX, float minY, float maxX, float maxY) {
    constexpr float kSnap = 1.0f / 512;
    const int x0 = static_cast<int>(std::ceil(minX - kSnap));
    const int y0 = static_cast<int>(std::ceil(minY - kSnap));
    const int x1 = static_cast<int>(std::floor(maxX + kSnap));
    const int y1 = static_cast<int>(std::floor(maxY + kSnap));
    return {x0, y0, x1 - x0, y1 - y0};
}

PixelRect BoundsOf(std::span<const PixelRect> areas) {
    PixelRect bounds;
    for (const PixelRect& area : areas) {
        if (area.Empty()) {
            continue;
        }
        if (bounds.Empty()) {
            bounds = area;
            continue;
        }
        const int x0 = std::min(bounds.x, area.x);
        const int y0 = std::min(bounds.y, area.y);
        const int x1 = std::max(bounds.x + bounds.width, area.x + area.width);
        const int y1 = std::max(bounds.y + bounds.height, area.y + area.height);
        bounds = {x0, y0, x1 - x0, y1 - y0};
    }
    return bounds;
}

// Sending a few vertices between two runs again costs less than a call of its own.
constexpr std::uint32_t kRunGapToBridge = 64;

template <class Send>
bool SendRuns(std::vector<VertexRun>& runs, Send send) {
    std::sort(runs.begin(), runs.end(),
              [](const VertexRun& a, const VertexRun& b) { return a.first < b.first; });
    VertexRun piece = runs.front();
    for (const VertexRun& run : std::span(runs).subspan(1)) {
        const std::uint32_t end = piece.first + piece.count;
        if (run.first <= end + kRunGapToBridge) {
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

// Two consecutive triangles that split an axis-aligned rectangle along a diagonal, in colours
// that replace what lies below, hide everything drawn under the pixels they wholly cover.
std::optional<PixelRect> OpaqueRectangle(const DrawBatch& batch, std::size_t first) {
    const std::vector<Vertex>& vertices = batch.vertices;
    const std::uint32_t* t = batch.indices.data() + first;
    std::array<std::uint32_t, 4> corners{};
    std::size_t count = 0;
    for (std::size_t k = 0; k < 6; ++k) {
        if (t[k] >= vertices.size()) {
            return std::nullopt;
        }
        if (std::find(corners.begin(), corners.begin() + count, t[k]) == corners.begin() + count) {
            if (count == corners.size()) {
                return std::nullopt;
            }
            corners[count++] = t[k];
        }
    }
    if (count != 4) {
        return std::nullopt;
    }
    float minX = vertices[corners[0]].position.x;
    float maxX = minX;
    float minY = vertices[corners[0]].position.y;
    float maxY = minY;
    for (const std::uint32_t corner : corners) {
        const Vertex& vertex = vertices[corner];
        if (vertex.color.a != 255 || !std::isfinite(vertex.position.x) ||
            !std::isfinite(vertex.position.y)) {
            return std::nullopt;
        }
        minX = std::min(minX, vertex.position.x);
        maxX = std::max(maxX, vertex.position.x);
        minY = std::min(minY, vertex.position.y);
        maxY = std::max(maxY, vertex.position.y);
    }
    // Every corner of the rectangle once, and the two corners not shared by the triangles
    // opposite each other.
    std::array<int, 4> seen{};
    for (const std::uint32_t corner : corners) {
        const Vector2 p = vertices[corner].position;
        if ((p.x != minX && p.x != maxX) || (p.y != minY && p.y != maxY)) {
            return std::nullopt;
        }
        ++seen[(p.x == maxX ? 1 : 0) + (p.y == maxY ? 2 : 0)];
    }
    if (seen != std::array<int, 4>{1, 1, 1, 1}) {
        return std::nullopt;
    }
    auto onlyIn = [t](std::size_t from, std::size_t other) {
        for (std::size_t k = from; k < from + 3; ++k) {
            if (std::find(t + other, t + other + 3, t[k]) == t + other + 3) {
                return t[k];
            }
        }
        return t[from];
    };
    const Vector2 a = vertices[onlyIn(0, 3)].position;
    const Vector2 b = vertices[onlyIn(3, 0)].position;
    if (a.x == b.x || a.y == b.y) {
        return std::nullopt;
    }
    PixelRect covered = WholePixelsInside(minX, minY, maxX, maxY);
    if (batch.clipped) {
        covered = Intersection(covered, batch.clip);
    }
    if (covered.Empty()) {
        return std::nullopt;
    }
    return covered;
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
    if (pointSampler_ != 0 && GpuContext::Available() &&
        samplerGeneration_ == GpuContext::Generation()) {
        glDeleteSamplers(1, &pointSampler_);
    }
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
    return area ? BeginTarget(target, clear, std::span<const PixelRect>(&*area, 1))
                : BeginTarget(target, clear, std::span<const PixelRect>{});
}

bool Renderer::BeginTarget(RenderTexture* target, std::optional<Color> clear,
                           std::span<const PixelRect> areas) {
    target_ = target ? target : screen_.get();
    area_.reset();
    areaGroups_.clear();
    stencilled_ = false;
    bandStart_ = 0;
    recorded_.clear();
    banded_ = false;
    if (!Ready() || !target_->BindForDrawing()) {
        return false;
    }
    targetWidth_ = static_cast<float>(target_->Width());
    targetHeight_ = static_cast<float>(target_->Height());
    clear_ = clear;
    wholeTarget_ = areas.empty();
    requestedAreas_.clear();
    const PixelRect whole{0, 0, target_->Width(), target_->Height()};
    for (const PixelRect& area : areas) {
        if (const PixelRect inside = Intersection(area, whole); !inside.Empty()) {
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
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    blending_ = Blending::Straight;
    activeProgram_ = nullptr;
    area_.reset();
    areaGroups_.clear();
    stencilled_ = false;
    if (!whole) {
        clippedAreas_.assign(areas.begin(), areas.end());
        area_ = BoundsOf(clippedAreas_);
        stencilled_ = clippedAreas_.size() > 1 && MarkAreas(clippedAreas_, clear_);
        // Without a stencil buffer the areas' bounds are drawn again instead: more pixels, the
        // same picture.
        SetAreas(stencilled_ ? std::span<const PixelRect>(clippedAreas_)
                             : std::span<const PixelRect>(&*area_, 1));
        if (stencilled_) {
            return true;
        }
    }
    if (clear_) {
        if (area_) {
            glEnable(GL_SCISSOR_TEST);
            glScissor(area_->x, area_->y - bandStart_, area_->width, area_->height);
        }
        glClearColor(clear_->r, clear_->g, clear_->b, clear_->a);
        glClear(GL_COLOR_BUFFER_BIT);
        glDisable(GL_SCISSOR_TEST);
    }
    return true;
}

bool Renderer::BindDrawBuffer() {
    return banded_ ? band_.Bind(target_->Width(), target_->Height(), target_->AntiAliasing(),
                                bandStart_)
                   : target_->BindForDrawing();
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
        marks_.indices.insert(marks_.indices.end(),
                              {base, base + 1, base + 2, base, base + 2, base + 3});
    }
    marks_.MarkChanged();
    glEnable(GL_STENCIL_TEST);
    glStencilMask(0xff);
    glStencilFunc(GL_ALWAYS, value, 0xff);
    glStencilOp(GL_REPLACE, GL_REPLACE, GL_REPLACE);
    if (!clear) {
        glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    }
    Upload(marks_);
    UseProgram(nullptr);
    BindDrawBuffer();
    SetBlending(Blending::Off);
    glEnable(GL_SCISSOR_TEST);
    glScissor(area_->x, area_->y - bandStart_, area_->width, area_->height);
    marks_.gpu.Draw();
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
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
        glBlendFuncSeparate(blending == Blending::Premultiplied ? GL_ONE : GL_SRC_ALPHA,
                            GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    }
    blending_ = blending;
}

void Renderer::UseProgram(Texture* texture) {
    const ShaderProgram* program = texture ? textured_.get() : colored_.get();
    if (program != activeProgram_) {
        program->Use();
        glUniform2f(program->Uniform("uTargetSize"), targetWidth_, targetHeight_);
        activeProgram_ = program;
    }
    if (texture) {
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, texture->GpuName());
    }
}

// Vertices changed in place since a complete upload are sent alone, runs that lie close together
// in one piece.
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
                         SendRuns(batch.changedRuns, send);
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
        clip = Intersection(clip, *area_);
    }
    glEnable(GL_SCISSOR_TEST);
    glScissor(clip.x, clip.y - bandStart_, std::max(clip.width, 0), std::max(clip.height, 0));
}

bool Renderer::CullToAreas(const DrawBatch& batch, std::size_t batchIndex) {
    culledIndices_.clear();
    const std::vector<Vertex>& vertices = batch.vertices;
    const std::vector<std::uint32_t>& indices = batch.indices;
    const std::size_t whole = indices.size() - indices.size() % 3;
    for (std::size_t t = 0; t < whole; t += 3) {
        const std::uint32_t a = indices[t];
        const std::uint32_t b = indices[t + 1];
        const std::uint32_t c = indices[t + 2];
        // A triangle that cannot be placed is left to the GPU to refuse.
        bool reaches = a >= vertices.size() || b >= vertices.size() || c >= vertices.size();
        for (std::size_t g = 0; !reaches && g < areaGroups_.size(); ++g) {
            const AreaGroup& group = areaGroups_[g];
            const bool started =
                group.batch < batchIndex || (group.batch == batchIndex && group.firstIndex <= t);
            reaches = started && group.mask.Reaches(vertices[a].position, vertices[b].position,
                                                    vertices[c].position);
        }
        if (reaches) {
            culledIndices_.insert(culledIndices_.end(), {a, b, c});
        }
    }
    return culledIndices_.size() < indices.size();
}

// The culled triangles go in steps too.
void Renderer::DrawCulled(DrawBatch& batch) {
    const std::span<const std::uint32_t> indices = culledIndices_;
    for (std::size_t first = 0; first < indices.size();) {
        const std::size_t count = std::min(indices.size() - first, backlog_.Room() * 3);
        batch.gpu.DrawIndices(indices.subspan(first, count));
        backlog_.Add(count / 3);
        first += count;
    }
}

void Renderer::Draw(DrawBatch& batch) {
    if (banded_) {
        recorded_.push_back({{}, &batch});
        return;
    }
    DrawAt(batch, 0);
}

void Renderer::DrawAt(DrawBatch& batch, std::size_t batchIndex) {
    if (batch.indices.empty()) {
        return;
    }
    const bool culled = area_ && CullToAreas(batch, batchIndex);
    if (culled && culledIndices_.empty()) {
        return;
    }
    Upload(batch);
    // Sampling a texture may bind framebuffers.
    UseProgram(batch.texture.get());
    BindDrawBuffer();
    SetBlending(batch.opaque          ? Blending::Off
                : batch.premultiplied ? Blending::Premultiplied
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
        recorded_.push_back({batches, nullptr});
        return;
    }
    DrawAll(batches);
}

void Renderer::DrawAll(std::span<const std::unique_ptr<DrawBatch>> batches) {
    if (area_) {
        GroupAreasByCover(batches);
    }
    for (std::size_t i = 0; i < batches.size(); ++i) {
        DrawAt(*batches[i], i);
    }
    if (area_) {
        SetAreas(stencilled_ ? std::span<const PixelRect>(clippedAreas_)
                             : std::span<const PixelRect>(&*area_, 1));
    }
}

void Renderer::SetAreas(std::span<const PixelRect> areas) {
    areaGroups_.resize(1);
    areaGroups_.front().batch = 0;
    areaGroups_.front().firstIndex = 0;
    areaGroups_.front().mask.Set(areas);
}

void Renderer::FindCovers(const DrawBatch& batch, std::size_t batchIndex,
                          std::vector<Cover>& covers) {
    // A texture may let what lies below show through, unless the batch replaces it outright.
    if (batch.texture && !batch.opaque) {
        return;
    }
    for (std::size_t first = 0; first + 6 <= batch.indices.size(); first += 3) {
        if (const std::optional<PixelRect> pixels = OpaqueRectangle(batch, first)) {
            covers.push_back({batchIndex, first, *pixels});
        }
    }
}

void Renderer::GroupAreasByCover(std::span<const std::unique_ptr<DrawBatch>> batches) {
    covers_.clear();
    for (std::size_t i = 0; i < batches.size(); ++i) {
        FindCovers(*batches[i], i, covers_);
    }
    const std::span<const PixelRect> areas = stencilled_ ? std::span<const PixelRect>(clippedAreas_)
                                                         : std::span<const PixelRect>(&*area_, 1);
    // Each area waits for the last cover that hides it; those no cover hides start at the
    // beginning. A cover narrower or lower than every area hides none, as small rectangular
    // shapes of a drawing do.
    constexpr std::size_t kNoCover = SIZE_MAX;
    areaCover_.assign(areas.size(), kNoCover);
    int narrowest = areas.front().width;
    int lowest = areas.front().height;
    for (const PixelRect& area : areas) {
        narrowest = std::min(narrowest, area.width);
        lowest = std::min(lowest, area.height);
    }
    for (std::size_t k = 0; k < covers_.size(); ++k) {
        if (covers_[k].pixels.width < narrowest || covers_[k].pixels.height < lowest) {
            continue;
        }
        for (std::size_t i = 0; i < areas.size(); ++i) {
            if (Contains(covers_[k].pixels, areas[i])) {
                areaCover_[i] = k;
            }
        }
    }
    std::vector<std::size_t> starts = areaCover_;
    std::sort(starts.begin(), starts.end());
    starts.erase(std::unique(starts.begin(), starts.end()), starts.end());
    areaGroups_.resize(starts.size());
    for (std::size_t g = 0; g < starts.size(); ++g) {
        groupAreas_.clear();
        for (std::size_t i = 0; i < areas.size(); ++i) {
            if (areaCover_[i] == starts[g]) {
                groupAreas_.push_back(areas[i]);
            }
        }
        const bool covered = starts[g] != kNoCover;
        areaGroups_[g].batch = covered ? covers_[starts[g]].batch : 0;
        areaGroups_[g].firstIndex = covered ? covers_[starts[g]].firstIndex : 0;
        areaGroups_[g].mask.Set(groupAreas_);
    }
}

void Renderer::EndTarget() {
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
    bandStart_ = 0;
    recorded_.clear();
}

void Renderer::EndPass() {
    glDisable(GL_SCISSOR_TEST);
    if (stencilled_) {
        glDisable(GL_STENCIL_TEST);
        glStencilMask(0xff);
        stencilled_ = false;
    }
    area_.reset();
}

// Each band the drawing reaches gets the areas' parts inside it, drawn as a target of their own
// would be, and is resolved into the target's image.
void Renderer::DrawBands() {
    const PixelRect whole{0, 0, target_->Width(), target_->Height()};
    const PixelRect bounds = wholeTarget_ ? whole : BoundsOf(requestedAreas_);
    for (int start = SampleBand::BandStart(bounds.y);
         !bounds.Empty() && start < bounds.y + bounds.height; start += SampleBand::kRows) {
        const PixelRect band = Intersection(whole, {0, start, whole.width, SampleBand::kRows});
        bandAreas_.clear();
        for (const PixelRect& area :
             wholeTarget_ ? std::span<const PixelRect>(&band, 1) : requestedAreas_) {
            if (const PixelRect inside = Intersection(area, band); !inside.Empty()) {
                bandAreas_.push_back(inside);
            }
        }
        if (bandAreas_.empty()) {
            continue;
        }
        bandStart_ = start;
        if (!BindDrawBuffer()) {
            return;
        }
        const PixelRect drawn = BoundsOf(bandAreas_);
        // The band's pixels between the areas, and all of them without a clear, start out as the
        // target holds them.
        if (!clear_ || bandAreas_.size() > 1) {
            Reload(drawn);
        }
        BeginPass(false, bandAreas_);
        for (const Recorded& recorded : recorded_) {
            if (recorded.batch) {
                DrawAt(*recorded.batch, 0);
            } else {
                DrawAll(recorded.batches);
            }
        }
        EndPass();
        band_.ResolveInto(*target_, drawn);
    }
}

// Every sample of a pixel gets the pixel as the target holds it.
void Renderer::Reload(PixelRect area) {
    const auto x0 = static_cast<float>(area.x);
    const auto y0 = static_cast<float>(area.y);
    const auto x1 = static_cast<float>(area.x + area.width);
    const auto y1 = static_cast<float>(area.y + area.height);
    const Color32 white{255, 255, 255, 255};
    const auto corner = [&](float x, float y) {
        return Vertex{{x, y}, white, {x / targetWidth_, y / targetHeight_}};
    };
    reload_.vertices = {corner(x0, y0), corner(x1, y0), corner(x1, y1), corner(x0, y1)};
    reload_.indices = {0, 1, 2, 0, 2, 3};
    reload_.MarkChanged();
    Upload(reload_);
    glDisable(GL_STENCIL_TEST);
    activeProgram_ = nullptr;
    UseProgram(target_);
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
    glDisable(GL_BLEND);
    blending_ = Blending::Off;
    glEnable(GL_SCISSOR_TEST);
    glScissor(area.x, area.y - bandStart_, area.width, area.height);
    reload_.gpu.Draw();
    glBindSampler(0, 0);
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
