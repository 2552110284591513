// Speed of the user-interface layer and its renderer. After the benchmarks it prints a summary
// of medians, one "name: value unit" line each.
#include <SDL2/SDL.h>
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>
#include <sched.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "demo/DemoScene.h"
#include "demo/MosaicGraphic.h"
#include "engine/platform/HeadlessPlatform.h"
#include "engine/render/Renderer.h"
#include "engine/runtime/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasBatcher.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiRenderer.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "support/FrameSamples.h"

namespace {

using namespace tessera;
using Clock = std::chrono::steady_clock;

// Compares the cost of drawing one large coloured mesh through the UI layer, through bare GL and
// through SDL's renderer, then times idle frames and a layout rebuild. Every benchmark passes its
// work to Measure, which stores named samples in the shared FrameSamples map, and main turns their
// medians into ratios and times. The mesh benchmarks share one lazily built world, so its scene is
// set up once and outside the timed code. Order matters: SDL runs before that world exists, and
// the idle world switches the mesh canvas off for good, so it has to come after the benchmarks
// that draw the mesh.
constexpr int kWidth = 1080;
constexpr int kHeight = 1920;

// Times each iteration of the body and keeps the samples for the medians.
template <class Body>
void Measure(benchmark::State& state, const std::string& name, Body body) {
    // The library may call a benchmark several times while it looks for an iteration count.
    // Samples from all those calls land under the same name, so the median covers the short trial
    // runs too.
    for (auto _ : state) {
        const auto start = Clock::now();
        body();
        const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        bench::RecordFrame(name, ms);
        // Manual time is given in seconds while the samples stay in milliseconds: a 12 ms body is
        // recorded as 12 and reported as 0.012.
        state.SetIterationTime(ms / 1000.0);
    }
}

// The 100,000-triangle screen-covering mesh with a colour per vertex, the demo's mosaic.
struct MeshWorld {
    HeadlessPlatform platform{
        {.render = true, .screenWidth = kWidth, .screenHeight = kHeight, .antiAliasing = 1}};
    Canvas* canvas = nullptr;
    UiRenderer ui;

    MeshWorld() {
        GameObject* root = platform.GetScene().CreateObject("canvas");
        canvas = root->AddComponent<Canvas>();
        auto* rect = root->CreateChild("mesh")->AddComponent<RectTransform>();
        rect->StretchToParent();
        rect->GetGameObject()->AddComponent<demo::MosaicGraphic>()->SetGrid(
            demo::DemoScene::kMosaicColumns, demo::DemoScene::kMosaicRows);
        // One frame has to run here so that the canvas has batches; RawGl copies the first of
        // them.
        platform.RunFrame();
    }
    static MeshWorld& Get() {
        static MeshWorld world;
        return world;
    }
    // Takes the renderer as an argument so that the same canvas can be drawn to the platform's own
    // screen or to a multisampled one.
    void DrawThroughUi(Renderer& renderer) {
        UiSystem::UpdateLayout();
        ui.RenderScreen(renderer, true);
        // GL only queues commands, so without this wait the sample would cover handing over the
        // work and not the drawing.
        glFinish();
    }
};

// The same vertex buffer drawn with bare GL: one program, one buffer, one call.
struct RawGl {
    GLuint program = 0;
    GLuint vao = 0;
    GLuint vbo = 0;
    GLuint ibo = 0;
    GLsizei count = 0;

    // Needs a current GL context and a batch that is already filled. The geometry is copied into
    // GL buffers here, so Draw no longer touches the batch.
    explicit RawGl(const DrawBatch& batch) {
        // Maps pixels to clip space: with s.x = 1080, x = 0 gives -1, x = 540 gives 0 and x = 1080
        // gives 1.
        const char* vs =
            "#version 330 core\nlayout(location=0) in vec2 p; layout(location=1) in vec4 c;"
            "uniform vec2 s; out vec4 v; void main(){ gl_Position=vec4(p/s*2.0-1.0,0,1); v=c; }";
        const char* fs = "#version 330 core\nin vec4 v; out vec4 o; void main(){ o=v; }";
        program = glCreateProgram();
        for (auto [stage, source] :
             {std::pair{GL_VERTEX_SHADER, vs}, std::pair{GL_FRAGMENT_SHADER, fs}}) {
            GLuint shader = glCreateShader(stage);
            glShaderSource(shader, 1, &source, nullptr);
            glCompileShader(shader);
            glAttachShader(program, shader);
        }
        glLinkProgram(program);
        glGenVertexArrays(1, &vao);
        glBindVertexArray(vao);
        glGenBuffers(1, &vbo);
        glBindBuffer(GL_ARRAY_BUFFER, vbo);
        glBufferData(GL_ARRAY_BUFFER, batch.vertices.size() * sizeof(Vertex), batch.vertices.data(),
                     GL_STATIC_DRAW);
        glGenBuffers(1, &ibo);
        // The vertex array object remembers the index buffer bound while it is bound itself, so
        // Draw only has to bind the vertex array.
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, batch.indices.size() * 4, batch.indices.data(),
                     GL_STATIC_DRAW);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), nullptr);
        glEnableVertexAttribArray(1);
        // The colour is four bytes starting 8 bytes into a Vertex, right after the two position
        // floats. GL_TRUE scales 0..255 to 0..1; without it the shader would get values up to 255.
        // A change to Vertex's layout must be repeated here.
        glVertexAttribPointer(1, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex),
                              reinterpret_cast<void*>(8));
        glBindVertexArray(0);
        count = static_cast<GLsizei>(batch.indices.size());
    }
    void Draw(RenderTexture& target) {
        target.BindForDrawing();
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        glEnable(GL_BLEND);
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        glUseProgram(program);
        glUniform2f(glGetUniformLocation(program, "s"), kWidth, kHeight);
        glBindVertexArray(vao);
        glDrawElements(GL_TRIANGLES, count, GL_UNSIGNED_INT, nullptr);
        glBindVertexArray(0);
        glFinish();
    }
};

void BM_SdlRenderGeometry(benchmark::State& state) {
    // Runs before any of our GL work, in a context of its own, and leaves nothing behind.
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengl");
    SDL_InitSubSystem(SDL_INIT_VIDEO);
    // The window only carries the context. Drawing goes to the 1080 x 1920 target texture, so its
    // 16 x 16 size has no effect on the figure.
    SDL_Window* window =
        SDL_CreateWindow("bench", 0, 0, 16, 16, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
    SDL_Texture* target = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ABGR8888,
                                            SDL_TEXTUREACCESS_TARGET, kWidth, kHeight);
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
    const int columns = demo::DemoScene::kMosaicColumns;
    const int rows = demo::DemoScene::kMosaicRows;
    // Both loops include the last row and column, because a grid of cells has one more line of
    // corners than cells each way. Neighbouring cells share these vertices through the indices.
    for (int row = 0; row <= rows; ++row) {
        for (int column = 0; column <= columns; ++column) {
            const float x = static_cast<float>(column) * kWidth / columns;
            const float y = static_cast<float>(row) * kHeight / rows;
            vertices.push_back({{x, y}, {Uint8(column), Uint8(row), 200, 255}, {0, 0}});
        }
    }
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column) {
            // Two triangles per cell, sharing the diagonal. In a grid 4 columns wide, the cell at
            // row 1, column 2 has corner 1 * 5 + 2 = 7 and gives 7, 12, 13 and 13, 8, 7.
            const int corner = row * (columns + 1) + column;
            for (int index : {corner, corner + columns + 1, corner + columns + 2,
                              corner + columns + 2, corner + 1, corner}) {
                indices.push_back(index);
            }
        }
    }
    Measure(state, "sdl", [&] {
        SDL_SetRenderTarget(renderer, target);
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);
        SDL_RenderGeometry(renderer, nullptr, vertices.data(), static_cast<int>(vertices.size()),
                           indices.data(), static_cast<int>(indices.size()));
        Uint32 pixel = 0;
        SDL_Rect one{0, 0, 1, 1};
        // Reading back a single pixel makes SDL send its batched geometry and wait for the result,
        // the counterpart of glFinish in the GL benchmarks. The pitch of 4 is one row of one
        // four-byte pixel.
        SDL_RenderReadPixels(renderer, &one, SDL_PIXELFORMAT_ABGR8888, &pixel, 4);
    });
    // The texture goes before its renderer, since destroying a renderer also frees its textures.
    // The whole setup is undone because the next call of this function builds it again.
    SDL_DestroyTexture(target);
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void BM_UiFrame100kTriangles(benchmark::State& state) {
    MeshWorld& world = MeshWorld::Get();
    Measure(state, "ui", [&] { world.DrawThroughUi(*world.platform.GetRenderer()); });
}

void BM_RawGl100kTriangles(benchmark::State& state) {
    MeshWorld& world = MeshWorld::Get();
    // Static, so repeated calls reuse one upload. It has to follow MeshWorld::Get, which provides
    // both the GL context and the batch.
    static RawGl raw(*world.canvas->Batcher().Batches().front());
    // Draws into the same screen target as the UI benchmark, so the two differ in how they draw
    // and not in where.
    Measure(state, "raw", [&] { raw.Draw(world.platform.GetRenderer()->Screen()); });
}

void BM_UiFrame100kTrianglesMsaa(benchmark::State& state) {
    MeshWorld& world = MeshWorld::Get();
    // A renderer of its own, so the platform's single-sampled screen stays as the other benchmarks
    // need it.
    Renderer msaa({.antiAliasing = 4});
    msaa.ResizeScreen(kWidth, kHeight);
    Measure(state, "msaa", [&] {
        world.DrawThroughUi(msaa);
        // Binding for reading is inside the timed body, and the second glFinish waits for any GL
        // work it causes, so that counts towards the cost of multisampling.
        msaa.Screen().BindForReading();
        glFinish();
    });
}

// The demo scene after it settled: nothing is dirty and nothing moves.
struct IdleWorld {
    // Held by pointer so that it can be made in the constructor's body, after the mesh canvas is
    // switched off; a plain member would be constructed before that.
    std::unique_ptr<HeadlessPlatform> platform;
    int drawnWhenSettled = 0;

    IdleWorld() {
        // The mesh world's canvas must not take part in these frames.
        MeshWorld::Get().canvas->GetGameObject()->SetActive(false);
        platform = std::make_unique<HeadlessPlatform>(HeadlessPlatform::Options{
            .render = true, .screenWidth = kWidth, .screenHeight = kHeight});
        demo::DemoScene::Build(platform->GetScene());
        platform->RunFrames(60);
        drawnWhenSettled = platform->DrawnFrames();
    }
    static IdleWorld& Get() {
        static IdleWorld world;
        return world;
    }
};

void BM_IdleFrame(benchmark::State& state) {
    IdleWorld& world = IdleWorld::Get();
    Measure(state, "idle", [&] { world.platform->RunFrame(); });
    // The count is compared with the one taken at settling, so a single drawn frame in any call so
    // far marks the run as failed: its time would be that of drawing, not of idling.
    if (world.platform->DrawnFrames() != world.drawnWhenSettled) {
        state.SkipWithError("an idle frame was drawn");
    }
}

void BM_Layout1000Elements(benchmark::State& state) {
    HeadlessPlatform platform{{}};
    GameObject* root = platform.GetScene().CreateObject("canvas");
    root->AddComponent<Canvas>();
    auto* list = root->CreateChild("list")->AddComponent<RectTransform>();
    list->StretchToParent();
    auto* column = list->GetGameObject()->AddComponent<VerticalLayoutGroup>();
    column->SetChildControlsSize(true, true);
    // 333 rows of one row object and two cells make 999 elements, and the list itself is the
    // thousandth.
    for (int row = 0; row < 333; ++row) {
        auto* rowRect = list->GetGameObject()->CreateChild("row")->AddComponent<RectTransform>();
        auto* rowLayout = rowRect->GetGameObject()->AddComponent<HorizontalLayoutGroup>();
        rowLayout->SetChildControlsSize(true, true);
        rowLayout->SetSpacing(4);
        for (int cell = 0; cell < 2; ++cell) {
            auto* element =
                rowRect->GetGameObject()->CreateChild("cell")->AddComponent<LayoutElement>();
            element->SetPreferredSize(Axis::Horizontal, 100.0f + cell);
            element->SetPreferredSize(Axis::Vertical, 40);
            element->SetFlexibleSize(Axis::Horizontal, 1);
        }
    }
    float spacing = 0;
    Measure(state, "layout", [&] {
        // Switching between 2 and 0 gives every rebuild a real change: the 332 gaps between rows
        // add up to 664 units one time and to 0 the next. With a constant spacing the rows would
        // already be in place.
        spacing = spacing == 0 ? 2 : 0;
        column->SetSpacing(spacing);
        LayoutRebuilder::ForceRebuildLayoutImmediate(*list);
    });
}

// Benchmarks run in the order registered here unless the command line asks otherwise. With manual
// time the minimum applies to the sum of the reported times, so frames of 10 ms need about 100
// iterations to fill one second.
BENCHMARK(BM_SdlRenderGeometry)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_UiFrame100kTriangles)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_RawGl100kTriangles)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_UiFrame100kTrianglesMsaa)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->MinTime(1.0);
BENCHMARK(BM_IdleFrame)->UseManualTime()->Unit(benchmark::kMicrosecond)->MinTime(0.5);
BENCHMARK(BM_Layout1000Elements)->UseManualTime()->Unit(benchmark::kMicrosecond)->MinTime(0.5);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    const double ui = tessera::bench::MedianFrame("ui");
    // The cores this process may run on, which taskset can limit.
    cpu_set_t allowed;
    // If the affinity call fails, the hardware's thread count stands in, which ignores such limits
    // and may be 0 when unknown.
    const int cores = sched_getaffinity(0, sizeof(allowed), &allowed) == 0
                          ? CPU_COUNT(&allowed)
                          : static_cast<int>(std::thread::hardware_concurrency());
    // Above 1 means the UI layer is slower: medians of 6 ms and 5 ms print 1.200. A benchmark left
    // out by a filter has a median of 0, so its ratio prints as 0, inf or nan.
    std::printf("ui_frame_vs_raw_gl: %.3f ratio\n", ui / tessera::bench::MedianFrame("raw"));
    std::printf("ui_frame_vs_sdl_renderer: %.3f ratio\n", ui / tessera::bench::MedianFrame("sdl"));
    // Here the plain UI frame is the divisor, so 9 ms against 6 ms prints 1.500, the factor that
    // multisampling costs.
    std::printf("ui_frame_msaa_cost: %.3f ratio\n", tessera::bench::MedianFrame("msaa") / ui);
    // In milliseconds, although the console table shows this benchmark in microseconds: 12.3 us
    // there is 0.0123 here, hence the fourth decimal.
    std::printf("ui_idle_frame_ms: %.4f ms\n", tessera::bench::MedianFrame("idle"));
    std::printf("ui_layout_ms_1000_elements: %.4f ms\n", tessera::bench::MedianFrame("layout"));
    std::printf("ui_bench_cores: %d cores\n", cores);
    return 0;
}
