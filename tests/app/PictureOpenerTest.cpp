#include "app/PictureOpener.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platform/HeadlessPlatform.h"
#include "levels/GameManager.h"
#include "levels/LevelData.h"
#include "support/TempDir.h"

namespace tessera {
namespace {

// The shipped library, so the names are the ones a player would type.
class PictureOpenerTest : public ::testing::Test {
protected:
    PictureOpenerTest() {
        game = platform.GetScene().CreateObject("game")->AddComponent<GameManager>();
        dir.Write("stranger.txt", "stranger01\nPictures/stranger01");
        dir.Write("glass07.txt", "glass07\r\nPictures/glass07");
    }

    testing::TempDir dir;
    HeadlessPlatform platform{
        {.resourcesRoot = TESSERA_ASSETS_DIR, .persistentDataPath = dir.Path()}};
    GameManager* game = nullptr;
};

TEST_F(PictureOpenerTest, FindsLibraryPicturesByIdPathOrLevelFile) {
    const std::string shipped = std::string(TESSERA_ASSETS_DIR) + "/Pictures/";
    for (const std::string& name :
         {std::string("glass07"), std::string("Pictures/glass07"), shipped + "glass07.txt",
          shipped + "glass07_bytes.bytes", (dir / "glass07.txt").string()}) {
        std::string error;
        LevelData* level = PictureOpener::Find(*game, name, error);
        ASSERT_TRUE(level) << name << ": " << error;
        EXPECT_EQ(level->Id(), "glass07") << name;
        EXPECT_TRUE(error.empty());
    }
}

TEST_F(PictureOpenerTest, NamesWhyAPictureCannotBeOpened) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"nosuch", "no picture \"nosuch\" in the library and no such level file"},
        {(dir / "stranger.txt").string(),
         (dir / "stranger.txt").string() +
             " is the picture \"stranger01\", which the library does not list"},
        {(dir / "missing_bytes.bytes").string(), "no picture \"" +
                                                     (dir / "missing_bytes.bytes").string() +
                                                     "\" in the library and no such level file"},
    };
    dir.Write("empty.txt", "");
    std::string error;
    EXPECT_FALSE(PictureOpener::Find(*game, (dir / "empty.txt").string(), error));
    EXPECT_EQ(error, "cannot read a picture id from " + (dir / "empty.txt").string());
    for (const auto& [name, message] : cases) {
        EXPECT_FALSE(PictureOpener::Find(*game, name, error)) << name;
        EXPECT_EQ(error, message);
    }
}

}  // namespace
}  // namespace tessera
