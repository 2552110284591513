/*
 * Checks which resource folder is chosen for a given program path, by laying out small folder
 * trees in a temporary directory. A second test checks the path found for the running program
 * itself.
 */
#include "engine/platform/ResourceLocation.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/TempDir.h"

namespace tessera::testing {
namespace {

// A prefix laid out as installed (prefix/bin/tessera, prefix/share/tessera) next to a build's
// own resources folder; each case makes some of the folders and expects one, or none, chosen.
TEST(ResourceLocationTest, PrefersTheFolderBesideTheProgramThenTheBuildsOwn) {
    struct Case {
        std::string name;
        std::vector<std::string> folders;
        std::string program;
        // Empty when no folder may be found.
        std::string expected;
    };
    // The shared folder counts only if it contains settings: in the third case it holds just
    // Pictures, so the build folder is chosen instead.
    const std::vector<Case> cases = {
        {"installed",
         {"prefix/share/tessera/settings", "build/settings"},
         "prefix/bin/tessera",
         "prefix/share/tessera"},
        {"build folder", {"build/settings"}, "build/src/app/tessera", "build"},
        {"installed without settings",
         {"prefix/share/tessera/Pictures", "build/settings"},
         "prefix/bin/tessera",
         "build"},
        {"program unknown", {"build/settings"}, "", "build"},
        {"nothing there", {"prefix/share/tessera"}, "prefix/bin/tessera", ""},
    };
    for (const Case& c : cases) {
        // A new root for each case keeps folders of earlier cases from being found.
        TempDir root;
        for (const std::string& folder : c.folders) {
            std::filesystem::create_directories(root / folder);
        }
        // An empty path must stay empty; joined to the root it would name the root folder.
        const std::filesystem::path program = c.program.empty() ? "" : root / c.program;
        const auto found = ResourceLocation::Find(program, root / "build");
        const std::string expected = c.expected.empty() ? "" : (root / c.expected).string();
        EXPECT_EQ(found ? found->string() : "", expected) << c.name;
    }
}

TEST(ResourceLocationTest, TheRunningProgramIsThisTest) {
    const std::filesystem::path program = ResourceLocation::RunningProgram();
    EXPECT_TRUE(program.is_absolute());
    // Tied to the name of the test executable, so renaming that target means changing this too.
    EXPECT_EQ(program.filename(), "engine_runtime_tests");
}

}  // namespace
}  // namespace tessera::testing
