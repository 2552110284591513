/*
 * Tests how PictureOpener::Find turns a name into a level, whether the name is an id, a resource
 * path or a level file on disk. A file without data beside it leads to the library picture with
 * its id, or is refused with a reason when the library has none. A file that has its data beside
 * it becomes a level of its own, with an id starting with "file:" and separate progress. The
 * fixture provides a GameManager on the shipped resources and a temporary folder for the test's
 * files.
 */
#include "app/program/PictureOpener.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platform/HeadlessPlatform.h"
#include "engine/runtime/FileReader.h"
#include "engine/runtime/Resources.h"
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
        // Neither file has a data file next to it, so the id inside decides: stranger01 is in no
        // library list and is refused, while glass07 leads to the library picture. The carriage
        // return after glass07 must not become part of the id.
        dir.Write("stranger.txt", "stranger01\nPictures/stranger01");
        dir.Write("glass07.txt", "glass07\r\nPictures/glass07");
    }

    // Holds both the test's files and the game's saved data, and is declared before the platform
    // that takes its path.
    testing::TempDir dir;
    HeadlessPlatform platform{
        {.resourcesRoot = TESSERA_ASSETS_DIR, .persistentDataPath = dir.Path()}};
    GameManager* game = nullptr;
};

TEST_F(PictureOpenerTest, FindsLibraryPicturesByIdPathOrLevelFile) {
    const std::string shipped = std::string(TESSERA_ASSETS_DIR) + "/Pictures/";
    // The id, the resource path, the two shipped files of the picture and a level file outside the
    // resources must lead to the same picture.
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
    // Shared by all calls in this test, so each failing Find has to replace the message before it.
    std::string error;
    EXPECT_FALSE(PictureOpener::Find(*game, (dir / "empty.txt").string(), error));
    EXPECT_EQ(error, "cannot read a picture id from " + (dir / "empty.txt").string());
    for (const auto& [name, message] : cases) {
        EXPECT_FALSE(PictureOpener::Find(*game, name, error)) << name;
        EXPECT_EQ(error, message);
    }
}

std::string NulsEscaped(int count) {
    std::string escaped;
    for (int i = 0; i < count; ++i) {
        // Four visible characters for one zero byte, as the message is expected to show it.
        escaped += "\\x00";
    }
    return escaped;
}

// A level file is two short lines: a huge one is refused unread, and a long or binary first line
// is quoted only in part, escaped.
TEST_F(PictureOpenerTest, QuotesAtMostAShortEscapedPartOfALevelFile) {
    dir.Write("huge.txt", "");
    // Grows the empty file to 1 GiB without writing its content, far over the limit of 4096 bytes.
    std::filesystem::resize_file(dir / "huge.txt", std::uintmax_t{1} << 30);
    // The first line has 4 + 3000 bytes, which keeps the file under the size limit, so it is read.
    // The message quotes 48 bytes of it, the first four and 44 zeros, then dots. The backslash
    // itself appears as \x5c, so it cannot be mistaken for the start of an escape.
    dir.Write("binary.txt", std::string("\x01\xff\\x", 4) + std::string(3000, '\0') + "\nx");
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"huge.txt", (dir / "huge.txt").string() + " is larger than the limit of 4096 bytes"},
        {"binary.txt", (dir / "binary.txt").string() + " is the picture \"\\x01\\xff\\x5cx" +
                           NulsEscaped(44) + "...\", which the library does not list"},
    };
    for (const auto& [name, message] : cases) {
        std::string error;
        EXPECT_FALSE(PictureOpener::Find(*game, (dir / name).string(), error)) << name;
        EXPECT_EQ(error, message);
    }
}

// A level file that comes with its data is played under an id of its own, apart from a library
// or own picture of the same id, and its data is read from beside it.
TEST_F(PictureOpenerTest, PlaysALevelFileWithItsDataUnderAnIdOfItsOwn) {
    std::string error;
    // One shipped data file stands behind all the levels below; the test is about where data is
    // found, not what it holds.
    const std::string bytes = *FileReader::ReadAll(
        std::string(TESSERA_ASSETS_DIR) + "/Pictures/pencil01_bytes.bytes", 1 << 20, error);
    dir.Write("built/Pictures/stranger01.txt", "stranger01\nPictures/stranger01");
    dir.Write("built/Pictures/stranger01_bytes.bytes", bytes);
    dir.Write("copy/glass07.txt", "glass07\nPictures/glass07");
    dir.Write("copy/glass07_bytes.bytes", bytes);
    // The id my_p1 and the data name differ here. The data is looked up by the last part of the
    // second line, p1, beside the level file, although there is no my_pictures folder. Both lines
    // end in a carriage return that has to be dropped.
    dir.Write("copy/my_p1.txt", "my_p1\r\nmy_pictures/p1\r\n");
    dir.Write("copy/p1_bytes.bytes", bytes);
    struct Case {
        std::string file;
        std::string id;
        std::string data;
    };
    // The stranger is opened once by its text file and once by its data file, and both must give
    // the same id and data.
    const Case cases[] = {
        {"built/Pictures/stranger01.txt", "file:stranger01",
         "built/Pictures/stranger01_bytes.bytes"},
        {"built/Pictures/stranger01_bytes.bytes", "file:stranger01",
         "built/Pictures/stranger01_bytes.bytes"},
        {"copy/glass07.txt", "file:glass07", "copy/glass07_bytes.bytes"},
        {"copy/my_p1.txt", "file:my_p1", "copy/p1_bytes.bytes"},
    };
    // The library's own glass07, whose progress the opened levels must not share.
    LevelData* library = PictureOpener::Find(*game, "glass07", error);
    ASSERT_TRUE(library);
    std::vector<LevelData*> opened;
    for (const Case& c : cases) {
        opened.push_back(PictureOpener::Find(*game, (dir / c.file).string(), error));
        ASSERT_TRUE(opened.back()) << c.file << ": " << error;
    }
    // Checked once all are open: each level still finds its data in its own folder.
    for (std::size_t i = 0; i < opened.size(); ++i) {
        const Case& c = cases[i];
        EXPECT_EQ(opened[i]->Id(), c.id);
        // Compares addresses, as two separate but still empty save records would hold equal
        // values.
        EXPECT_NE(&opened[i]->LevelSaveData(), &library->LevelSaveData());
        // Compares the files themselves rather than the spelling of their paths, which may differ
        // for the same file.
        const auto data = Resources::Resolve(opened[i]->ResourcesPath() + "_bytes");
        ASSERT_TRUE(data) << c.file;
        EXPECT_TRUE(std::filesystem::equivalent(*data, dir / c.data)) << c.file;
    }
}

}  // namespace
}  // namespace tessera
