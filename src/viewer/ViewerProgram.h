#pragma once

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "viewer/ViewerOptions.h"

namespace tessera::viewer {

// The tessera_viewer program: reads its command line, then renders one image or opens a window.
// Exit codes: 0 done, 1 the level, the window or the image failed, 2 a command line that makes
// no sense (including an image larger than the GPU can render).
class ViewerProgram {
public:
    static constexpr int kFailure = 1;
    static constexpr int kMisuse = 2;

    static int Run(const std::vector<std::string>& arguments,
                   const std::filesystem::path& defaultResources, std::ostream& out,
                   std::ostream& err);

    // Whether a window could be shown: a window system is named in the environment, or the
    // caller picked SDL's video driver itself. Without one SDL falls back to its offscreen
    // driver, and a window program would run on unseen.
    static bool HasDisplay();

private:
    static int RenderHeadless(const ViewerOptions& options, std::ostream& err);
    static int RunWindow(const ViewerOptions& options, std::ostream& err);
    static bool FitsTheGpu(const ViewerOptions& options, std::ostream& err);
};

}  // namespace tessera::viewer
