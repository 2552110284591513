#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/HeadlessPlatform.h"
#include "engine/platform/SdlPlatform.h"
#include "picture/PictureScrollArea.h"
#include "viewer/LevelSource.h"
#include "viewer/PictureViewer.h"
#include "viewer/ViewerOptions.h"
#include "viewer/ViewerScene.h"

namespace {
using namespace tessera;
using namespace tessera::viewer;

// The command line's initial view: selection, colouring and where to look.
void ApplyOptions(PictureViewer& viewer, const ViewerOptions& options, const LevelData& level) {
    viewer.SelectColor(options.selectedNumber - 1);
    if (options.fillAll) {
        viewer.ColorAllRegions();
    }
    if (options.zoom || options.center) {
        const LevelFileData& file = *level.LevelFileData();
        const Vector2 middle{file.width / 2.0f, file.height / 2.0f};
        viewer.Focus(options.center.value_or(middle), options.zoom.value_or(1.0f));
    }
}

// Opens the level named on the command line and builds its view in the scene; null when the
// level cannot be opened. The level lives as long as `level`.
PictureViewer* OpenView(Scene& scene, const ViewerOptions& options,
                        std::unique_ptr<LevelData>& level) {
    level = LevelSource::Open(options.level);
    if (!level) {
        return nullptr;
    }
    PictureViewer* viewer = ViewerScene::Build(scene, *level);
    ApplyOptions(*viewer, options, *level);
    return viewer;
}

int RenderHeadless(const ViewerOptions& options) {
    std::unique_ptr<LevelData> level;
    HeadlessPlatform platform{{.resourcesRoot = options.resourcesRoot,
                               .render = true,
                               .screenWidth = options.width,
                               .screenHeight = options.height,
                               .antiAliasing = ViewerScene::kScreenAntiAliasing}};
    if (!platform.Renders()) {
        return 1;
    }
    PictureViewer* viewer = OpenView(platform.GetScene(), options, level);
    if (!viewer) {
        return 1;
    }
    platform.RunFrame();
    platform.RunUntil([&] { return !viewer->Area()->IsAnimating(); });
    platform.RunFrames(2);
    return platform.SaveScreenshot(*options.headlessOutput) ? 0 : 1;
}

int RunWindow(const ViewerOptions& options) {
    std::unique_ptr<LevelData> level;
    SdlPlatform platform{{.title = "Tessera viewer: " + options.level,
                          .width = options.width,
                          .height = options.height,
                          .resourcesRoot = options.resourcesRoot,
                          .antiAliasing = ViewerScene::kScreenAntiAliasing}};
    if (!platform.Ready() || !OpenView(platform.GetScene(), options, level)) {
        return 1;
    }
    return platform.Run(options.frames);
}
}  // namespace

// tessera_viewer LEVEL [--headless OUT.png] [--size W H] [--zoom Z] [--center X Y]
//                      [--select N] [--fill-all] [--resources DIR] [--frames N]
int main(int argc, char** argv) {
    std::string error;
    const auto options = ViewerOptions::Parse(std::vector<std::string>(argv + 1, argv + argc),
                                              TESSERA_ASSETS_DIR, error);
    if (!options) {
        std::cerr << "tessera_viewer: " << error << "\n" << ViewerOptions::Usage();
        return 2;
    }
    return options->headlessOutput ? RenderHeadless(*options) : RunWindow(*options);
}
