/*
 * Saves the screen as a numbered PNG on a right click. OnUpdate fixes the file name at the moment
 * of the click and starts a routine, which waits for the end of the frame, reads the pixels back
 * and writes them. The counter goes up at the click, so two clicks never share a number within one
 * component's life and a failed save still uses one up.
 */
#include "share/MakeScreenshotByMouseClick.h"

#include <cstdio>
#include <vector>

#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/runtime/Application.h"
#include "engine/runtime/FileWriter.h"
#include "engine/runtime/Log.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Display.h"
#include "engine/ui/Input.h"

namespace tessera {

namespace {
const char* const kTag = "[MakeScreenshotByMouseClick] ";
}  // namespace

std::string MakeScreenshotByMouseClick::FileName(int counter, int width, int height,
                                                 const std::string& scene) {
    char number[16];
    // A counter of 7 gives "07" and 123 stays "123"; the buffer has room for any 32-bit value with
    // its sign.
    std::snprintf(number, sizeof(number), "%02d", counter);
    return "Sreenshot" + std::string(number) + "_" + std::to_string(width) + "x" +
           std::to_string(height) + "__SceneID" + scene + ".png";
}

// Under the data folder, never the working directory, which for an installed game may be
// anywhere.
std::filesystem::path MakeScreenshotByMouseClick::Folder() {
    return std::filesystem::path(Application::PersistentDataPath()) / "Screenshots";
}

void MakeScreenshotByMouseClick::OnUpdate() {
    if (!Input::GetMouseButtonDown(kRightMouseButton)) {
        return;
    }
    const Camera* camera = mainCamera.Get();
    const int width = camera ? static_cast<int>(camera->PixelSize().x) : Display::Width();
    const int height = camera ? static_cast<int>(camera->PixelSize().y) : Display::Height();
    StartRoutine(SaveAtEndOfFrame(Folder() / FileName(counter_, width, height, sceneName)));
    ++counter_;
}

// The frame is drawn by then.
Routine MakeScreenshotByMouseClick::SaveAtEndOfFrame(std::filesystem::path file) {
    // The path is a by-value parameter because the caller's temporary is gone once the routine
    // suspends here.
    co_await WaitForEndOfFrame{};
    if (!Renderer::Current()) {
        Log::Warning(std::string(kTag) + "Nothing renders, so there is no screen to save.");
        co_return;
    }
    RenderTexture* previous = RenderTexture::Active();
    // With no active render texture, ReadPixels reads the screen itself; the earlier target is put
    // back right after the read so that other drawing code finds it unchanged.
    RenderTexture::SetActive(nullptr);
    Texture2D screen(Display::Width(), Display::Height(), TextureFormat::RGB24, "screenshot");
    screen.ReadPixels({0, 0, Display::Width(), Display::Height()}, 0, 0);
    RenderTexture::SetActive(previous);
    const FileWriteResult written = FileWriter::Replace(file, screen.EncodeToPNG());
    if (!written.Written()) {
        Log::Error(std::string(kTag) + written.failure);
        co_return;
    }
    Log::Info(std::string(kTag) + "Saved " + file.string());
}

}  // namespace tessera
