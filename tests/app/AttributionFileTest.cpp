/*
 * Checks the order in which AttributionFile::Find looks for the attribution text: the installed
 * copy first, then the source tree's, and an empty path when neither exists.
 */
#include "app/views/AttributionFile.h"

#include <gtest/gtest.h>

#include "support/TempDir.h"

namespace tessera::testing {
namespace {

// An installed game (PREFIX/share/tessera beside PREFIX/share/doc/tessera) and a source tree.
class AttributionFileTest : public ::testing::Test {
protected:
    // The two folders are declared before the paths below, whose initializers join onto them.
    TempDir prefix;
    TempDir source;
    std::filesystem::path resources = prefix / "share/tessera";
    std::filesystem::path installed = prefix / "share/doc/tessera/ATTRIBUTION.md";
    std::filesystem::path sourceFile = source / "tools/art/ATTRIBUTION.md";
};

TEST_F(AttributionFileTest, TheInstalledFileWinsThenTheSourceTreesThenNone) {
    source.Write("tools/art/ATTRIBUTION.md", "sources");
    std::filesystem::create_directories(resources);
    EXPECT_EQ(AttributionFile::Find(resources, sourceFile), sourceFile)
        << "a game run from its build folder";

    // Both files exist from here on, so the result shows which one is preferred.
    prefix.Write("share/doc/tessera/ATTRIBUTION.md", "sources");
    EXPECT_EQ(AttributionFile::Find(resources, sourceFile), installed) << "an installed game";

    std::filesystem::remove(installed);
    std::filesystem::remove(sourceFile);
    EXPECT_EQ(AttributionFile::Find(resources, sourceFile), std::filesystem::path());
}

}  // namespace
}  // namespace tessera::testing
