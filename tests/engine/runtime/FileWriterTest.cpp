/*
 * Checks how files reach the disk: Replace puts new content in place of a file by way of a
 * temporary neighbour, and CreateNew takes the first unused name from a list. Both report through
 * a FileWriteResult, and success is also announced through Application::OnFileWritten.
 * RemoveStaleTemporaries clears temporary files whose process has ended, which it reads from their
 * names. The tests look at the real folder afterwards, including links, bystanders and leftovers.
 */
#include "engine/runtime/FileWriter.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "engine/runtime/Application.h"
#include "support/FileSizeLimit.h"
#include "support/TempDir.h"

namespace tessera {
namespace {

namespace fs = std::filesystem;
using testing::TempDir;

// Sorted because a directory is listed in no particular order. Links are listed under their own
// names.
std::vector<std::string> Names(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) {
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

// For "state.json", process 1234 and count 0 this gives "state.json.1234.0.tmp", the pattern the
// writer uses.
std::string TemporaryOf(const std::string& name, pid_t pid, int count) {
    return name + "." + std::to_string(pid) + "." + std::to_string(count) + ".tmp";
}

// Links planted where the game writes, pointing at a file of the player's elsewhere, are
// replaced or passed by; the file they point at is never written.
TEST(FileWriterTest, LinksAtTheTargetOrItsTemporaryNamesAreNeverWrittenThrough) {
    TempDir dir;
    dir.Write("outside/precious.txt", "precious");
    const fs::path outside = dir / "outside/precious.txt";
    fs::create_directories(dir / "saves");
    fs::create_symlink(outside, dir / "saves/state.json");
    // The next temporary names this process would take.
    for (int count = 0; count < 50; ++count) {
        fs::create_symlink(outside, dir / "saves" / TemporaryOf("state.json", ::getpid(), count));
    }

    const FileWriteResult written = FileWriter::Replace(dir / "saves/state.json", "{\"a\":1}");
    ASSERT_TRUE(written.Written()) << written.failure;
    EXPECT_EQ(written.written, dir / "saves/state.json");
    EXPECT_EQ(dir.Read("outside/precious.txt"), "precious");
    // symlink_status looks at the entry itself. A plain status would follow a link that was still
    // there and report a regular file too.
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(dir / "saves/state.json")));
    EXPECT_EQ(dir.Read("saves/state.json"), "{\"a\":1}");
}

TEST(FileWriterTest, FailuresSayWhyAndLeaveTheOldFileAndNoTemporaryFile) {
    TempDir dir;
    dir.Write("saves/state.json", "old");
    // Makes "taken" a folder with something in it, which a file cannot replace.
    dir.Write("saves/taken/inside", "");
    dir.Write("file", "not a folder");
    // The first case fails while writing, as "new content" has 11 bytes and the limit is 2. The
    // other two have ample room and fail at the final rename and at making the folder.
    const struct {
        const char* what;
        fs::path target;
        std::size_t sizeLimit;
        std::string startsWith;
        std::string endsWith;
    } cases[] = {
        {"too large", dir / "saves/state.json", 2, "Could not write " + (dir / "saves").string(),
         ".tmp: File too large"},
        {"folder in the way", dir / "saves/taken", 1 << 20,
         "Could not replace " + (dir / "saves/taken").string(), ": Is a directory"},
        {"file in the way of the folder", dir / "file/state.json", 1 << 20,
         "Could not make the folder " + (dir / "file").string(), ": Not a directory"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        FileWriteResult result;
        {
            // The limit ends with this block, so it does not affect what the test itself writes
            // afterwards.
            const testing::FileSizeLimit limit(c.sizeLimit);
            result = FileWriter::Replace(c.target, "new content");
        }
        EXPECT_FALSE(result.Written());
        // Hitting a size limit is a failure of its own kind and not reported as a full disk.
        EXPECT_FALSE(result.diskFull);
        EXPECT_TRUE(result.failure.starts_with(c.startsWith)) << result.failure;
        EXPECT_TRUE(result.failure.ends_with(c.endsWith)) << result.failure;
        EXPECT_EQ(dir.Read("saves/state.json"), "old");
        // The same two names as before, so no temporary file remains, not even after the write
        // that broke off.
        EXPECT_EQ(Names(dir / "saves"), (std::vector<std::string>{"state.json", "taken"}));
    }
}

TEST(FileWriterTest, ANewFileTakesTheFirstFreeNameAndReplacesNone) {
    TempDir dir;
    dir.Write("gallery/cat.png", "earlier");
    dir.Write("outside.png", "precious");
    // A link counts as a taken name, so the new file must go to cat-3.png and not through the
    // link.
    fs::create_symlink(dir / "outside.png", dir / "gallery/cat-2.png");
    const std::vector<std::uint8_t> bytes = {'n', 'e', 'w'};

    const FileWriteResult written =
        FileWriter::CreateNew(dir / "gallery", {"cat.png", "cat-2.png", "cat-3.png"}, bytes);
    ASSERT_TRUE(written.Written()) << written.failure;
    EXPECT_EQ(written.written, dir / "gallery/cat-3.png");
    EXPECT_EQ(dir.Read("gallery/cat-3.png"), "new");
    EXPECT_EQ(dir.Read("gallery/cat.png"), "earlier");
    EXPECT_EQ(dir.Read("outside.png"), "precious");

    const FileWriteResult full = FileWriter::CreateNew(dir / "gallery", {"cat.png"}, bytes);
    EXPECT_EQ(full.failure, "No free name for cat.png in " + (dir / "gallery").string());
    // A dash sorts before a dot, which puts cat.png last.
    EXPECT_EQ(Names(dir / "gallery"),
              (std::vector<std::string>{"cat-2.png", "cat-3.png", "cat.png"}));
}

// The platform hears of each file once it is in place under its final name (the browser then
// copies the data folder into IndexedDB), and of no write that failed.
TEST(FileWriterTest, EachFileInPlaceIsAnnouncedOnceAndNoFailedWrite) {
    TempDir dir;
    std::vector<std::pair<fs::path, std::string>> heard;
    // Reads the file at the moment of the announcement, so the recorded content shows that it was
    // complete under its final name. The subscription is kept in a variable because the handler
    // leaves the list with it, and it is declared after the vector it fills so that it goes first.
    auto subscription = Application::OnFileWritten().Subscribe({[&](const fs::path& file) {
        std::ifstream in(file);
        heard.emplace_back(file, std::string(std::istreambuf_iterator<char>(in), {}));
    }});
    dir.Write("gallery/cat.png", "earlier");

    ASSERT_TRUE(FileWriter::Replace(dir / "save.json", std::string_view("{}")).Written());
    ASSERT_TRUE(FileWriter::CreateNew(dir / "gallery", {"cat.png", "cat-2.png"},
                                      std::vector<std::uint8_t>{'n', 'e', 'w'})
                    .Written());
    // The one name offered is taken, so nothing is written and nothing announced.
    EXPECT_FALSE(FileWriter::CreateNew(dir / "gallery", {"cat.png"}, std::vector<std::uint8_t>{'x'})
                     .Written());
    fs::create_directory(dir / "taken");
    EXPECT_FALSE(FileWriter::Replace(dir / "taken", std::string_view("{}")).Written());

    EXPECT_EQ(heard, (std::vector<std::pair<fs::path, std::string>>{
                         {dir / "save.json", "{}"}, {dir / "gallery/cat-2.png", "new"}}));
}

// What a game stopped mid-write left goes at the next start; a running game's file stays.
TEST(FileWriterTest, OnlyTheTemporaryFilesOfEndedProcessesAreRemoved) {
    // Provides the number of a process that really existed and has ended.
    const pid_t ended = ::fork();
    if (ended == 0) {
        ::_exit(0);
    }
    ASSERT_GT(ended, 0);
    // Until it is waited for, an ended child still occupies its process number and could pass for
    // running.
    ASSERT_EQ(::waitpid(ended, nullptr, 0), ended);
    TempDir dir;
    // The first two belong to this process and its parent, both running. The others do not fit the
    // pattern: no process and count at all, or "x" where the process number belongs.
    const std::vector<std::string> kept = {TemporaryOf("a.json", ::getpid(), 3),
                                           TemporaryOf("a.json", ::getppid(), 0), "a.json",
                                           "notes.tmp", "a.json.x.1.tmp"};
    for (const std::string& name : kept) {
        dir.Write(name, "");
    }
    dir.Write(TemporaryOf("a.json", ended, 7), "");
    FileWriter::RemoveStaleTemporaries(dir.Path());
    std::vector<std::string> expected = kept;
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(Names(dir.Path()), expected);
}

}  // namespace
}  // namespace tessera
