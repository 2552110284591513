#include <cstring>
#include <filesystem>
#include <string>

#include "demo/DemoScene.h"
#include "engine/platform/HeadlessPlatform.h"
#include "engine/platform/SdlPlatform.h"
#include "engine/runtime/Log.h"

// tessera_demo            opens the demo in a window
// tessera_demo --frames N closes the window after N frames
// tessera_demo --headless OUT.png [WIDTH HEIGHT]
//                          renders the same scene off screen and writes the image
int main(int argc, char** argv) {
    using namespace tessera;
    if (argc >= 3 && std::strcmp(argv[1], "--headless") == 0) {
        const int width = argc >= 5 ? std::stoi(argv[3]) : 1080;
        const int height = argc >= 5 ? std::stoi(argv[4]) : 1920;
        HeadlessPlatform platform{{.render = true, .screenWidth = width, .screenHeight = height}};
        if (!platform.Renders()) {
            return 1;
        }
        demo::DemoScene::Build(platform.GetScene());
        platform.RunFrames(3);
        return platform.SaveScreenshot(argv[2]) ? 0 : 1;
    }
    const int frames = argc >= 3 && std::strcmp(argv[1], "--frames") == 0 ? std::stoi(argv[2]) : 0;
    SdlPlatform platform{{.title = "Tessera demo"}};
    if (!platform.Ready()) {
        return 1;
    }
    demo::DemoScene::Build(platform.GetScene());
    return platform.Run(frames);
}
