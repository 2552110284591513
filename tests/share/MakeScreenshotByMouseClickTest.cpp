/*
 * Clicks the mouse in a small rendered window and looks at the files the screenshot tool leaves
 * behind. The constructor adds the tool to the scene and runs a frame before any input; each test
 * then presses and releases a button with a frame after each step, and Saved lists the resulting
 * names. File naming is checked apart from that, without a platform.
 */
#include "share/MakeScreenshotByMouseClick.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <vector>

#include "engine/platform/HeadlessPlatform.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Input.h"
#include "support/TempDir.h"

namespace tessera::testing {
namespace {

class MakeScreenshotByMouseClickTest : public ::testing::Test {
protected:
    MakeScreenshotByMouseClickTest() {
        platform.GetScene().CreateObject("tool")->AddComponent<MakeScreenshotByMouseClick>();
        platform.RunFrame();
    }

    std::vector<std::filesystem::path> Saved() const {
        std::vector<std::filesystem::path> files;
        // With an error code the iterator does not throw when the folder is missing but comes out
        // empty, which is the normal case when nothing was saved.
        std::error_code error;
        for (const auto& entry :
             std::filesystem::directory_iterator(MakeScreenshotByMouseClick::Folder(), error)) {
            files.push_back(entry.path().filename());
        }
        // Directory order is unspecified, so the names are sorted before they are compared.
        std::sort(files.begin(), files.end());
        return files;
    }

    // Declared before the platform, which reads this path as it is built; members are destroyed in
    // reverse, so the folder also outlives the platform.
    TempDir data;
    TempDir workingDirectory;
    HeadlessPlatform platform{{.persistentDataPath = data.Path(),
                               .render = true,
                               .screenWidth = 64,
                               .screenHeight = 48,
                               .antiAliasing = 1}};
};

TEST_F(MakeScreenshotByMouseClickTest, EachRightClickSavesTheScreenUnderTheDataFolder) {
    // The working directory belongs to the whole process, so it is put back before the checks and
    // later tests do not run in a temporary folder.
    const std::filesystem::path kept = std::filesystem::current_path();
    std::filesystem::current_path(workingDirectory.Path());
    for (int click = 0; click < 2; ++click) {
        Input::MouseButtonDown(MakeScreenshotByMouseClick::kRightMouseButton);
        platform.RunFrame();
        Input::MouseButtonUp(MakeScreenshotByMouseClick::kRightMouseButton);
        platform.RunFrame();
    }
    std::filesystem::current_path(kept);

    EXPECT_EQ(MakeScreenshotByMouseClick::Folder(), data.Path() / "Screenshots");
    EXPECT_EQ(Saved(), (std::vector<std::filesystem::path>{"Sreenshot01_64x48__SceneIDGame.png",
                                                           "Sreenshot02_64x48__SceneIDGame.png"}));
    const auto image = Texture2D::LoadFile(MakeScreenshotByMouseClick::Folder() / Saved().front());
    ASSERT_TRUE(image);
    EXPECT_EQ(image->Width(), 64);
    EXPECT_EQ(image->Height(), 48);
    EXPECT_TRUE(std::filesystem::is_empty(workingDirectory.Path()))
        << "nothing is written relative to the working directory";
}

TEST_F(MakeScreenshotByMouseClickTest, OtherButtonsSaveNothing) {
    for (int button : {0, 2}) {
        Input::MouseButtonDown(button);
        platform.RunFrame();
        Input::MouseButtonUp(button);
        platform.RunFrame();
    }
    EXPECT_TRUE(Saved().empty());
}

TEST(MakeScreenshotByMouseClickNames, CounterHasAtLeastTwoDigits) {
    EXPECT_EQ(MakeScreenshotByMouseClick::FileName(7, 1080, 1920, "Game"),
              "Sreenshot07_1080x1920__SceneIDGame.png");
    EXPECT_EQ(MakeScreenshotByMouseClick::FileName(123, 540, 960, "Main"),
              "Sreenshot123_540x960__SceneIDMain.png");
}

}  // namespace
}  // namespace tessera::testing
