/*
 * Checks that ReadAll returns the content of a regular file within a size limit, and otherwise
 * returns nothing and puts a message naming the path into the error string.
 */
#include "engine/runtime/FileReader.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "support/TempDir.h"

namespace tessera {
namespace {

namespace fs = std::filesystem;

TEST(FileReaderTest, ReadsAWholeFileThroughItsBuffer) {
    testing::TempDir dir;
    // At 204,807 bytes, an odd number, the file cannot fill a buffer of even size a whole number
    // of times, so the last read is a partial one.
    const std::string content(200 * 1024 + 7, 'x');
    dir.Write("big.bytes", content);
    std::string error;
    EXPECT_EQ(FileReader::ReadAll(dir / "big.bytes", content.size(), error), content);
    // The limit is inclusive: a file of exactly that size was read above, and one byte less
    // refuses it.
    EXPECT_EQ(FileReader::ReadAll(dir / "big.bytes", content.size() - 1, error), std::nullopt);
    EXPECT_EQ(error, (dir / "big.bytes").string() + " is larger than the limit of " +
                         std::to_string(content.size() - 1) + " bytes");
}

TEST(FileReaderTest, RefusesWhatIsNotARegularFileWithoutReadingIt) {
    testing::TempDir dir;
    fs::create_directories(dir / "folder");
    // The link leads to a device that never ends, so the type must be judged after following the
    // link and before reading.
    fs::create_symlink("/dev/zero", dir / "zero");
    ASSERT_EQ(::mkfifo((dir / "pipe").c_str(), 0600), 0);
    const struct {
        fs::path file;
        std::string error;
    } cases[] = {
        {dir / "folder", (dir / "folder").string() + " is a directory, not a file"},
        {dir / "zero", (dir / "zero").string() + " is not a regular file"},
        // Opening a pipe that nobody writes must not hang.
        {dir / "pipe", (dir / "pipe").string() + " is not a regular file"},
        {dir / "missing",
         "Cannot open " + (dir / "missing").string() + ": No such file or directory"},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_EQ(FileReader::ReadAll(c.file, FileReader::kMaxDataBytes, error), std::nullopt);
        EXPECT_EQ(error, c.error);
    }
}

}  // namespace
}  // namespace tessera
