/*
 * Checks how a store keeps pictures on disk: a folder with index.json and, for each picture, an
 * id.txt and an id_bytes.bytes file. Each test fills a temporary folder, either through WriteLevel
 * and WriteIndex or by writing raw JSON, and most then look at what ReadIndex returns. Listed
 * entries come first and level files fill in what the index lacks, so tests that write only JSON
 * show how entries are parsed, and those that write levels as well show the fallback. Where the
 * log matters, its capture starts just before the read, so earlier messages cannot satisfy the
 * check.
 */
#include "create/OwnPictureStore.h"

#include <gtest/gtest.h>

#include "support/LogCapture.h"
#include "support/TempDir.h"

namespace tessera {
namespace {

using testing::TempDir;

// The store writes these bytes as they are, so four bytes that form no real level are enough for
// tests about files and names.
const std::vector<std::uint8_t> kBytes = {1, 2, 3, 4};

TEST(OwnPictureStoreTest, IndexRoundTripsInOrderAndLeavesNoTemporaryFile) {
    TempDir dir;
    OwnPictureStore store(dir / "my_pictures");
    // The quotes in the first name would end the JSON string early unless the write escapes them
    // and the read undoes it.
    const std::vector<OwnPictureStore::Entry> entries = {{"p1", "Beach \"day\"", 1024, 768, 12},
                                                         {"p2", "Cat", 800, 1024, 6}};
    ASSERT_TRUE(store.WriteIndex(entries));
    const std::vector<OwnPictureStore::Entry> read = store.ReadIndex();
    ASSERT_EQ(read.size(), 2u);
    EXPECT_EQ(read[0].name, "Beach \"day\"");
    EXPECT_EQ(read[1].id, "p2");
    EXPECT_EQ(read[1].height, 1024);
    EXPECT_EQ(read[1].colors, 6);
    // The whole folder is listed, so a temporary file left behind by the write shows up whatever
    // its name is.
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(dir / "my_pictures")) {
        files.push_back(entry.path().filename());
    }
    EXPECT_EQ(files, std::vector<std::filesystem::path>{"index.json"});
}

TEST(OwnPictureStoreTest, LevelFilesNameTheirBytesUnderTheMountedFolder) {
    TempDir dir;
    OwnPictureStore store(dir / "my_pictures");
    ASSERT_TRUE(store.WriteLevel("p9", kBytes).Written());
    // The first line is the id with my_ in front; the second is the path of the bytes file without
    // its _bytes.bytes ending. That path starts at the store folder's own name, not at the
    // temporary directory above it.
    EXPECT_EQ(dir.Read("my_pictures/p9.txt"), "my_p9\nmy_pictures/p9");
    EXPECT_EQ(dir.Read("my_pictures/p9_bytes.bytes"), std::string("\1\2\3\4"));
    store.RemoveLevel("p9");
    EXPECT_FALSE(std::filesystem::exists(dir / "my_pictures" / "p9.txt"));
    EXPECT_FALSE(std::filesystem::exists(dir / "my_pictures" / "p9_bytes.bytes"));
}

// A broken or missing index loses no picture: the level files in the folder are listed instead.
TEST(OwnPictureStoreTest, UnreadableIndexFallsBackToTheFilesWithALogLine) {
    TempDir dir;
    OwnPictureStore store(dir / "my_pictures");
    // Written in reverse, so p1 coming first below is the store's ordering and not the order of
    // writing.
    ASSERT_TRUE(store.WriteLevel("p2", kBytes).Written());
    ASSERT_TRUE(store.WriteLevel("p1", kBytes).Written());
    // This read comes before the capture starts, so the log line checked below can only be about
    // the broken index.
    EXPECT_EQ(store.ReadIndex().size(), 2u) << "no index yet";

    dir.Write("my_pictures/index.json", "{\"pictures\": [");
    testing::LogCapture log;
    const std::vector<OwnPictureStore::Entry> found = store.ReadIndex();
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(found[0].id, "p1");
    EXPECT_EQ(found[0].name, "My picture");
    EXPECT_TRUE(log.Contains(LogType::Error, "[OwnPictures] The index " +
                                                 (dir / "my_pictures" / "index.json").string() +
                                                 " cannot be read; listing the pictures found "
                                                 "in its folder"));
}

TEST(OwnPictureStoreTest, EntriesWhoseIdWouldLeaveTheFolderAreSkipped) {
    TempDir dir;
    // An id becomes part of file names, so one with ../ in it would point outside the folder. The
    // number used as an id and the bare string are dropped as well, without costing the good entry
    // between them. p3 has no level files here and is still listed.
    dir.Write("my_pictures/index.json",
              R"({"pictures":[{"id":"../../etc/passwd"},{"id":"p3","name":"Ok"},{"id":7},"x"]})");
    const std::vector<OwnPictureStore::Entry> read =
        OwnPictureStore(dir / "my_pictures").ReadIndex();
    ASSERT_EQ(read.size(), 1u);
    EXPECT_EQ(read[0].id, "p3");
}

// One picture listed twice is one picture: two tiles of it would share its files, and deleting
// one would leave the other without them.
TEST(OwnPictureStoreTest, AnIdListedAgainIsReadOnce) {
    TempDir dir;
    // With p2 between the two p1 entries, the result shows that the first p1 wins and keeps its
    // place.
    dir.Write(
        "my_pictures/index.json",
        R"({"pictures":[{"id":"p1","name":"First"},{"id":"p2"},{"id":"p1","name":"Again"}]})");
    const std::vector<OwnPictureStore::Entry> read =
        OwnPictureStore(dir / "my_pictures").ReadIndex();
    ASSERT_EQ(read.size(), 2u);
    EXPECT_EQ(read[0].name, "First");
    EXPECT_EQ(read[1].id, "p2");
}

// A field of the wrong kind costs that field, not the start of the game; the picture stays
// listed, and the index as it was is kept before it is written again.
TEST(OwnPictureStoreTest, FieldsOfTheWrongKindKeepTheirDefaultsAndTheIndexIsKept) {
    // Each case pairs a raw entry with what must be read from it: a bad name becomes "My picture",
    // a bad number 0. The last case holds real JSON numbers that fit no int: 1.5 has a fraction,
    // 2147483648 is one more than the largest 32-bit int, and 1e300 is far beyond it. The -3 is an
    // int, but a count cannot be negative.
    const struct {
        const char* entry;
        OwnPictureStore::Entry read;
    } cases[] = {
        {R"({"id":"p1","name":7,"width":10,"height":20,"colors":6})",
         {"p1", "My picture", 10, 20, 6}},
        {R"({"id":"p1","name":"Cat","width":"wide","height":null,"colors":-3})",
         {"p1", "Cat", 0, 0, 0}},
        {R"({"id":"p1","name":null,"width":1.5,"height":2147483648,"colors":1e300})",
         {"p1", "My picture", 0, 0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.entry);
        TempDir dir;
        OwnPictureStore store(dir / "my_pictures");
        const std::string index = std::string(R"({"pictures":[)") + c.entry + "]}";
        dir.Write("my_pictures/index.json", index);
        testing::LogCapture log;
        const std::vector<OwnPictureStore::Entry> read = store.ReadIndex();
        ASSERT_EQ(read.size(), 1u);
        EXPECT_EQ(read[0].name, c.read.name);
        EXPECT_EQ(read[0].width, c.read.width);
        EXPECT_EQ(read[0].height, c.read.height);
        EXPECT_EQ(read[0].colors, c.read.colors);
        EXPECT_FALSE(log.Messages(LogType::Warning).empty());

        // The first write after a faulty read keeps the old text, unchanged, as
        // index.json.corrupt. By the second write index.json is already the good one written here,
        // so another copy would preserve nothing new.
        ASSERT_TRUE(store.WriteIndex(read));
        EXPECT_EQ(dir.Read("my_pictures/index.json.corrupt"), index);
        ASSERT_TRUE(store.WriteIndex(read));
        EXPECT_FALSE(std::filesystem::exists(dir / "my_pictures" / "index.json.corrupt.1"))
            << "one copy is enough";
    }
}

// Also a picture made just before a crash, whose entry never reached the index.
TEST(OwnPictureStoreTest, PicturesTheIndexDoesNotListAreListedFromTheirFiles) {
    TempDir dir;
    OwnPictureStore store(dir / "my_pictures");
    ASSERT_TRUE(store.WriteLevel("p1", kBytes).Written());
    ASSERT_TRUE(store.WriteLevel("p2", kBytes).Written());
    // The second entry has a number for an id and is dropped, so p1 is known only by its files. It
    // follows p2 in the result, because found pictures come after the listed ones.
    dir.Write("my_pictures/index.json", R"({"pictures":[{"id":"p2","name":"Cat"},{"id":1}]})");
    testing::LogCapture log;
    const std::vector<OwnPictureStore::Entry> read = store.ReadIndex();
    ASSERT_EQ(read.size(), 2u);
    EXPECT_EQ(read[0].name, "Cat");
    EXPECT_EQ(read[1].id, "p1");
    EXPECT_EQ(read[1].name, "My picture");
    EXPECT_TRUE(log.Contains(LogType::Warning,
                             "[OwnPictures] The picture p1 is not in the index; it is listed "
                             "from its files"));
}

TEST(OwnPictureStoreTest, NewIdsDoNotReuseAnExistingPicture) {
    TempDir dir;
    OwnPictureStore store(dir / "my_pictures");
    // Only level files are written here and no index, so an id must count as taken even when no
    // entry lists it. Handing it out again would give two pictures the same file names.
    const std::string first = store.NewId();
    ASSERT_TRUE(store.WriteLevel(first, kBytes).Written());
    EXPECT_NE(store.NewId(), first);
}

}  // namespace
}  // namespace tessera
