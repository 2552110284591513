#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/runtime/Vector2.h"

namespace tessera::viewer {

// What the viewer was asked to do, from its command line.
struct ViewerOptions {
    // A shipped picture id ("glass07"), a level resource path ("Pictures/glass07") or a path to
    // a level's .txt or .bytes file.
    std::string level;
    std::filesystem::path resourcesRoot;
    // Set: render one image to this PNG file instead of opening a window.
    std::optional<std::filesystem::path> headlessOutput;
    // Window size in points, or the headless image size in pixels.
    int width = 0;
    int height = 0;
    // Zoom of the scroll area, 1 showing the whole picture.
    std::optional<float> zoom;
    // Picture pixel (from the lower-left corner) to bring to the middle of the view.
    std::optional<Vector2> center;
    // Palette number as the strip shows it, 1 for the first colour.
    int selectedNumber = 1;
    bool fillAll = false;
    // Positive: the window closes by itself after this many frames.
    int frames = 0;
    // Asked for the usage text; nothing else is read.
    bool help = false;

    static constexpr int kWindowWidth = 540;
    static constexpr int kWindowHeight = 960;
    static constexpr int kHeadlessWidth = 1080;
    static constexpr int kHeadlessHeight = 1920;

    // Empty with a readable `error` when the arguments make no sense: unknown options, missing
    // values, or values no view can have (a zoom that is not above 0, a centre that is not
    // finite, a size below 1).
    static std::optional<ViewerOptions> Parse(const std::vector<std::string>& arguments,
                                              const std::filesystem::path& defaultResources,
                                              std::string& error);
    static const char* Usage();
};

}  // namespace tessera::viewer
