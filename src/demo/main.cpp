#include <cstdio>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>

#include "demo/DemoScene.h"
#include "engine/platform/HeadlessPlatform.h"
#include "engine/platform/SdlPlatform.h"
#include "engine/runtime/ArgumentReader.h"
#include "engine/runtime/Log.h"

namespace {
constexpr const char* kUsage =
    "usage: tessera_demo [--frames N | --headless OUT.png [WIDTH HEIGHT]]\n";

// A number that is not one ends the demo with its usage rather than an uncaught exception.
std::optional<int> Whole(const char* text) {
    return tessera::ArgumentReader::Number<int>(text);
}
}  // namespace

// tessera_demo            opens the demo in a window
// tessera_demo --frames N closes the window after N frames
// tessera_demo --headless OUT.png [WIDTH HEIGHT]
//                          renders the same scene off screen and writes the image
int main(int argc, char** argv) {
    using namespace tessera;
    if (argc >= 3 && std::strcmp(argv[1], "--headless") == 0) {
        const std::optional<int> width = argc >= 5 ? Whole(argv[3]) : 1080;
        const std::optional<int> height = argc >= 5 ? Whole(argv[4]) : 1920;
        if (!width || !height) {
            std::fputs(kUsage, stderr);
            return 2;
        }
        HeadlessPlatform platform{{.render = true, .screenWidth = *width, .screenHeight = *height}};
        if (!platform.Renders()) {
            return 1;
        }
        demo::DemoScene::Build(platform.GetScene());
        platform.RunFrames(3);
        return platform.SaveScreenshot(argv[2]) ? 0 : 1;
    }
    const std::optional<int> frames =
        argc >= 3 && std::strcmp(argv[1], "--frames") == 0 ? Whole(argv[2]) : 0;
    if (!frames) {
        std::fputs(kUsage, stderr);
        return 2;
    }
    SdlPlatform platform{{.title = "Tessera demo"}};
    if (!platform.Ready()) {
        return 1;
    }
    demo::DemoScene::Build(platform.GetScene());
    return platform.Run(*frames);
}
