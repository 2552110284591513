/*
 * Carries the program from its arguments to an exit code. Run parses the line, answers misuse and
 * help itself, and otherwise hands over to RenderHeadless or RunWindow. Both start a platform,
 * check that it came up, check the size against the GPU, and only then open the level and build
 * its view. Each failure prints a line to err and returns at once, so later steps can rely on the
 * earlier ones.
 */
#include "viewer/ViewerProgram.h"

#include <cstdlib>
#include <memory>

#include "engine/platform/HeadlessPlatform.h"
#include "engine/platform/SdlPlatform.h"
#include "engine/render/GpuContext.h"
#include "picture/PictureScrollArea.h"
#include "viewer/LevelSource.h"
#include "viewer/LoggedErrors.h"
#include "viewer/PictureViewer.h"
#include "viewer/ViewerScene.h"

namespace tessera::viewer {

namespace {
constexpr const char* kName = "tessera_viewer: ";

// The command line's initial view: selection, colouring and where to look.
void ApplyOptions(PictureViewer& viewer, const ViewerOptions& options, const LevelData& level) {
    // The command line counts colours from 1 and the viewer from 0. A number beyond the palette is
    // ignored by SelectColor, which leaves the first colour selected by Show.
    viewer.SelectColor(options.selectedNumber - 1);
    if (options.fillAll) {
        viewer.ColorAllRegions();
    }
    // Either option alone is completed by a default: --zoom by itself looks at the middle, (500,
    // 400) for a 1000 x 800 picture, and --center by itself uses zoom 1. With neither, the fitted
    // view stays as Show left it.
    if (options.zoom || options.center) {
        const LevelFileData& file = *level.LevelFileData();
        const Vector2 middle{file.width / 2.0f, file.height / 2.0f};
        viewer.Focus(options.center.value_or(middle), options.zoom.value_or(1.0f));
    }
}

// Opens the level named on the command line and builds its view in the scene; null when the
// level cannot be opened. The level lives as long as `level`.
PictureViewer* OpenView(Scene& scene, const ViewerOptions& options,
                        std::unique_ptr<LevelData>& level, std::ostream& err) {
    level = LevelSource::Open(options.level);
    if (!level) {
        err << kName << "cannot open " << options.level << " (the log above says why)\n";
        return nullptr;
    }
    // The viewer keeps a plain pointer to the level, which is why the caller's unique_ptr owns it
    // and not a local here.
    PictureViewer* viewer = ViewerScene::Build(scene, *level);
    ApplyOptions(*viewer, options, *level);
    return viewer;
}

// A variable that is present but empty, as in "DISPLAY=", counts as not set.
bool Set(const char* variable) {
    const char* value = std::getenv(variable);
    return value && *value;
}
}  // namespace

int ViewerProgram::Run(const std::vector<std::string>& arguments,
                       const std::filesystem::path& defaultResources, std::ostream& out,
                       std::ostream& err) {
    std::string error;
    const auto options = ViewerOptions::Parse(arguments, defaultResources, error);
    if (!options) {
        // Usage after a mistake goes to err; usage that was asked for goes to out with exit code
        // 0.
        err << kName << error << "\n" << ViewerOptions::Usage();
        return kMisuse;
    }
    if (options->help) {
        out << ViewerOptions::Usage();
        return 0;
    }
    return options->headlessOutput ? RenderHeadless(*options, err) : RunWindow(*options, err);
}

bool ViewerProgram::HasDisplay() {
    return Set("SDL_VIDEODRIVER") || Set("DISPLAY") || Set("WAYLAND_DISPLAY");
}

// Each side is checked by itself: with a limit of 16384, 20000 x 100 is refused. Both callers ask
// only after their platform has reported that it is up.
bool ViewerProgram::FitsTheGpu(const ViewerOptions& options, std::ostream& err) {
    const int side = GpuContext::MaxTargetSide();
    if (options.width <= side && options.height <= side) {
        return true;
    }
    err << kName << "--size " << options.width << " " << options.height << " is larger than the "
        << side << " pixels a side this GPU can render\n";
    return false;
}

int ViewerProgram::RenderHeadless(const ViewerOptions& options, std::ostream& err) {
    // Created before the platform and the level, so it is in place while they start and load.
    const LoggedErrors errors;
    // Declared before the platform, so it is destroyed after it: the scene's viewer points at this
    // level until the platform is gone.
    std::unique_ptr<LevelData> level;
    HeadlessPlatform platform{{.resourcesRoot = options.resourcesRoot,
                               .render = true,
                               .screenWidth = options.width,
                               .screenHeight = options.height,
                               .antiAliasing = ViewerScene::kScreenAntiAliasing}};
    if (!platform.Renders()) {
        err << kName << "cannot render: no GL context\n";
        return kFailure;
    }
    if (!FitsTheGpu(options, err)) {
        return kMisuse;
    }
    PictureViewer* viewer = OpenView(platform.GetScene(), options, level, err);
    if (!viewer) {
        return kFailure;
    }
    // Focus may have started an animation, and the image must show where it ends. The two frames
    // after it let the viewer's update see the settled zoom and set the number threshold from it.
    platform.RunFrame();
    platform.RunUntil([&] { return !viewer->Area()->IsAnimating(); });
    platform.RunFrames(2);
    // A refused target draws nothing; its image would be black, not the picture.
    if (errors.First()) {
        err << kName << "the render failed: " << *errors.First() << "\n";
        return kFailure;
    }
    if (!platform.SaveScreenshot(*options.headlessOutput)) {
        err << kName << "cannot write " << options.headlessOutput->string() << "\n";
        return kFailure;
    }
    return 0;
}

int ViewerProgram::RunWindow(const ViewerOptions& options, std::ostream& err) {
    if (!HasDisplay()) {
        err << kName
            << "no display to open a window on (DISPLAY and WAYLAND_DISPLAY are not set); "
               "render an image with --headless OUT.png instead\n";
        return kFailure;
    }
    // As in RenderHeadless, the level has to outlive the platform whose scene uses it.
    std::unique_ptr<LevelData> level;
    SdlPlatform platform{{.title = "Tessera viewer: " + options.level,
                          .width = options.width,
                          .height = options.height,
                          .resourcesRoot = options.resourcesRoot,
                          .antiAliasing = ViewerScene::kScreenAntiAliasing}};
    if (!platform.Ready()) {
        err << kName << "the window could not be opened\n";
        return kFailure;
    }
    if (!FitsTheGpu(options, err)) {
        return kMisuse;
    }
    if (!OpenView(platform.GetScene(), options, level, err)) {
        return kFailure;
    }
    // A frame count of 0, the default, sets no limit; the platform's result becomes the exit code.
    return platform.Run(options.frames);
}

}  // namespace tessera::viewer
