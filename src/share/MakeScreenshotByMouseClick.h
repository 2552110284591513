#pragma once

#include <filesystem>
#include <string>

#include "engine/runtime/Component.h"
#include "engine/runtime/Routine.h"
#include "engine/runtime/WeakHandle.h"

namespace tessera {

class Camera;

// A developer's tool: each right click saves what the screen shows to a numbered file in the
// data folder's "Screenshots" folder. The game's scene has it in debug builds only, so a player's
// right click never writes a file.
class MakeScreenshotByMouseClick final : public Component {
public:
    static constexpr int kRightMouseButton = 1;

    // The camera whose pixel size names the file; without one, the screen's.
    WeakHandle<Camera> mainCamera;
    std::string sceneName = "Game";

    // "Sreenshot", the counter in at least two digits, "_", the pixel size as width "x" height,
    // "__SceneID" and the scene's name.
    static std::string FileName(int counter, int width, int height, const std::string& scene);
    static std::filesystem::path Folder();

protected:
    void OnUpdate() override;

private:
    Routine SaveAtEndOfFrame(std::filesystem::path file);

    int counter_ = 1;
};

}  // namespace tessera
