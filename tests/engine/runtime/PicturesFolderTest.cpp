/*
 * Checks how the folder for pictures is found. FromUserDirs works on the text of a user-dirs.dirs
 * file and a given home folder, so its cases need no environment. Path combines that with the real
 * variables and files, which the last test sets up in a temporary home and puts back afterwards.
 */
#include "engine/runtime/PicturesFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>

#include "support/TempDir.h"

namespace tessera::testing {
namespace {

// An empty expected value means that the text names no usable folder.
struct UserDirsCase {
    const char* name;
    const char* text;
    std::optional<std::string> expected;
};

// GoogleTest finds this by the type's namespace and prints the name instead of the raw bytes of
// the case.
void PrintTo(const UserDirsCase& line, std::ostream* out) {
    *out << line.name;
}

class PicturesFolderUserDirsTest : public ::testing::TestWithParam<UserDirsCase> {};

TEST_P(PicturesFolderUserDirsTest, ReadsTheLineDesktopsWrite) {
    const std::optional<std::filesystem::path> folder =
        PicturesFolder::FromUserDirs(GetParam().text, "/home/ana");
    if (GetParam().expected) {
        ASSERT_TRUE(folder);
        // Paths compare part by part, so "/home/ana/" would not equal "/home/ana": the trailing
        // slash of "$HOME/" has to be gone.
        EXPECT_EQ(*folder, std::filesystem::path(*GetParam().expected));
    } else {
        EXPECT_FALSE(folder);
    }
}

// The names become part of the test names, so they must be unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Lines, PicturesFolderUserDirsTest,
    ::testing::Values(
        UserDirsCase{"Translated",
                     "# written by xdg-user-dirs-update\nXDG_DESKTOP_DIR="
                     "\"$HOME/Schreibtisch\"\nXDG_PICTURES_DIR=\"$HOME/Bilder\"\n",
                     "/home/ana/Bilder"},
        UserDirsCase{"Absolute", "XDG_PICTURES_DIR=\"/srv/photos\"\r\n", "/srv/photos"},
        UserDirsCase{"HomeMeansDisabled", "XDG_PICTURES_DIR=\"$HOME/\"", "/home/ana"},
        UserDirsCase{"Commented", "#XDG_PICTURES_DIR=\"$HOME/Bilder\"\n", std::nullopt},
        UserDirsCase{"Relative", "XDG_PICTURES_DIR=\"Bilder\"\n", std::nullopt},
        UserDirsCase{"Unquoted", "XDG_PICTURES_DIR=$HOME/Bilder\n", std::nullopt},
        UserDirsCase{"Missing", "XDG_MUSIC_DIR=\"$HOME/Musik\"\n", std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

// The variable wins over user-dirs.dirs, and ~/Pictures is what is left without either.
TEST(PicturesFolderTest, VariableThenUserDirsThenPicturesUnderHome) {
    TempDir home;
    // Copies the value, because the pointer from getenv may not survive a later setenv. Nothing is
    // returned for a variable that is not set, which differs from an empty one.
    const auto keep = [](const char* name) {
        const char* value = std::getenv(name);
        return value ? std::optional<std::string>(value) : std::nullopt;
    };
    const auto savedHome = keep("HOME");
    const auto savedPictures = keep("XDG_PICTURES_DIR");
    const auto savedConfig = keep("XDG_CONFIG_HOME");
    setenv("HOME", home.Path().c_str(), 1);
    // Without this variable the file is looked for in .config under the temporary home.
    unsetenv("XDG_CONFIG_HOME");
    unsetenv("XDG_PICTURES_DIR");
    EXPECT_EQ(PicturesFolder::Path(), home.Path() / "Pictures");
    home.Write(".config/user-dirs.dirs", "XDG_PICTURES_DIR=\"$HOME/Imágenes\"\n");
    EXPECT_EQ(PicturesFolder::Path(), home.Path() / "Imágenes");
    // The file from the step above is still there, so the variable is seen to win over it.
    setenv("XDG_PICTURES_DIR", "/srv/photos", 1);
    EXPECT_EQ(PicturesFolder::Path(), std::filesystem::path("/srv/photos"));
    const auto restore = [](const char* name, const std::optional<std::string>& value) {
        // A variable that was not set before is removed again, not set to an empty text.
        value ? setenv(name, value->c_str(), 1) : unsetenv(name);
    };
    // The checks above are EXPECTs, which do not leave the test on failure, so the variables are
    // put back either way.
    restore("HOME", savedHome);
    restore("XDG_PICTURES_DIR", savedPictures);
    restore("XDG_CONFIG_HOME", savedConfig);
}

}  // namespace
}  // namespace tessera::testing
