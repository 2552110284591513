/*
 * Checks a file chooser against a real temporary folder: what it lists, how its rows navigate, how
 * it follows changes on disk and where it starts. The chooser asks the fixture for each row
 * through a callback that logs the row and returns a button, so tests can compare the log with the
 * expected list and press rows by name. The log keeps growing until a test clears it, which is how
 * a rebuild is told apart from a look that changed nothing.
 */
#include "engine/ui/FileChooser.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "UiFixture.h"
#include "engine/ui/Button.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

namespace tessera::testing {
namespace {

class FileChooserTest : public UiFixture {
protected:
    FileChooserTest() {
        std::filesystem::create_directories(dir / "zoo");
        std::filesystem::create_directories(dir / "Beach");
        std::filesystem::create_directories(dir / ".cache");
        // The names mix upper and lower case to test ordering and file endings, and include a
        // hidden image and two files of kinds the list leaves out.
        for (const char* file : {"b.JPG", "a.png", "C.jpeg", "notes.txt", ".hidden.png", "x.gif"}) {
            dir.Write(file, "x");
        }
        RectTransform* content = Box(canvasObject, "content", 0, 0, 1080, 1920);
        chooser = canvasObject->AddComponent<FileChooser>();
        chooser->content = content;
        chooser->makeRow = [this](RectTransform& parent, FileChooser::RowKind kind,
                                  const std::string& name) {
            // The row that leads to the parent arrives here under the name \"..\" and is logged as
            // a folder.
            rows.push_back((kind == FileChooser::RowKind::File ? "file " : "folder ") + name);
            return Box(parent.GetGameObject(), name, 0, 0, 10, 10)
                ->GetGameObject()
                ->AddComponent<Button>();
        };
    }

    Button* RowButton(const std::string& name) {
        for (const auto& child : chooser->content->GetGameObject()->Children()) {
            // Rows from an earlier listing can still be among the children after being destroyed.
            // Both a folder and its subfolder have a \"..\" row, for example, so the stale one
            // must be skipped.
            if (child->Name() == name && !child->IsDestroyed()) {
                return child->GetComponent<Button>();
            }
        }
        return nullptr;
    }

    TempDir dir;
    FileChooser* chooser = nullptr;
    std::vector<std::string> rows;
};

TEST_F(FileChooserTest, ListsFoldersThenImagesByNameWithoutHiddenOrOtherFiles) {
    ASSERT_TRUE(chooser->Open(dir.Path()));
    // Order ignores case: by plain character codes \"C.jpeg\" would come before \"a.png\".
    EXPECT_EQ(rows, (std::vector<std::string>{"folder ..", "folder Beach", "folder zoo",
                                              "file a.png", "file b.JPG", "file C.jpeg"}));
}

TEST_F(FileChooserTest, RowsOpenFoldersAndChooseFiles) {
    std::filesystem::path chosen;
    chooser->OnFileChosen += [&chosen](const std::filesystem::path& file) { chosen = file; };
    ASSERT_TRUE(chooser->Open(dir.Path()));
    RowButton("a.png")->OnClick();
    EXPECT_EQ(chosen, dir / "a.png");
    RowButton("zoo")->OnClick();
    EXPECT_EQ(chooser->Folder(), dir / "zoo");
    // The \"..\" row is not counted as an entry, so an empty folder has none although it shows a
    // row.
    EXPECT_TRUE(chooser->Entries().empty());
    RowButton("..")->OnClick();
    EXPECT_EQ(chooser->Folder(), dir.Path());
}

TEST_F(FileChooserTest, AFolderThatCannotBeReadKeepsTheCurrentOneWithAWarning) {
    ASSERT_TRUE(chooser->Open(dir.Path()));
    // The capture must exist before the failing call to receive its warning.
    LogCapture log;
    EXPECT_FALSE(chooser->Open(dir / "missing"));
    EXPECT_EQ(chooser->Folder(), dir.Path());
    // The five are two folders and three images, unchanged by the failed attempt.
    EXPECT_EQ(chooser->Entries().size(), 5u);
    EXPECT_TRUE(log.Contains(
        LogType::Warning,
        "[FileChooser] Cannot open " + (dir / "missing").string() + ": No such file or directory"));
}

// Files that come or go while the list is open show at the next look, about a second later;
// a look that finds nothing new rebuilds no row, and a folder that is removed gives way to the
// one above it.
TEST_F(FileChooserTest, FollowsTheOpenFolderAsFilesComeAndGo) {
    ASSERT_TRUE(chooser->Open(dir / "zoo"));
    rows.clear();
    dir.Write("zoo/lion.png", "x");
    platform.RunFor(0.5f);
    EXPECT_TRUE(rows.empty()) << "looked at once a second, not every frame";
    // Together with the half second before, 1.1 seconds have passed, enough for one look at the
    // folder.
    platform.RunFor(0.6f);
    EXPECT_EQ(rows, (std::vector<std::string>{"folder ..", "file lion.png"}));
    rows.clear();
    platform.RunFor(3);
    EXPECT_TRUE(rows.empty()) << "nothing changed";

    std::filesystem::remove_all(dir / "zoo");
    platform.RunFor(1.1f);
    EXPECT_EQ(chooser->Folder(), dir.Path());
    // With zoo gone, Beach and the three images remain.
    EXPECT_EQ(chooser->Entries().size(), 4u);
}

TEST_F(FileChooserTest, StartsInThePicturesFolderThenPicturesUnderHomeThenHome) {
    // The values are copied into strings because setenv may invalidate what getenv returned. The
    // old pictures pointer is later tested for null but not read.
    const std::string savedHome = std::getenv("HOME") ? std::getenv("HOME") : "";
    const char* savedPictures = std::getenv("XDG_PICTURES_DIR");
    const std::string pictures = savedPictures ? savedPictures : "";
    setenv("HOME", dir.Path().c_str(), 1);
    setenv("XDG_PICTURES_DIR", (dir / "Beach").c_str(), 1);
    EXPECT_EQ(FileChooser::StartFolder(), dir / "Beach");
    // A relative path is passed over, and Pictures does not exist yet, so the search ends at home.
    setenv("XDG_PICTURES_DIR", "relative/not/used", 1);
    EXPECT_EQ(FileChooser::StartFolder(), dir.Path()) << "no Pictures folder under home";
    std::filesystem::create_directories(dir / "Pictures");
    EXPECT_EQ(FileChooser::StartFolder(), dir / "Pictures");
    setenv("HOME", savedHome.c_str(), 1);
    // A variable that was not set is removed again rather than left as an empty string. The checks
    // above do not stop the test on failure, so this restoring is still reached.
    savedPictures ? setenv("XDG_PICTURES_DIR", pictures.c_str(), 1) : unsetenv("XDG_PICTURES_DIR");
}

}  // namespace
}  // namespace tessera::testing
