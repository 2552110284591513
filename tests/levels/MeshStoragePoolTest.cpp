/*
 * Checks a static pool of byte blocks that go out through Acquire and come back through Release.
 * The pool is shared by the whole process, so the fixture empties it before and after each test,
 * and a test can then compare exact byte totals. Two tests drive the pool directly; the last
 * reaches it through the level parser, where destroying the level data is what returns the block.
 */
#include "levels/MeshStoragePool.h"

#include <gtest/gtest.h>

#include "levels/LevelBytesParser.h"
#include "support/LevelBytesWriter.h"

namespace tessera {
namespace {

class MeshStoragePoolTest : public ::testing::Test {
protected:
    void SetUp() override { MeshStoragePool::Clear(); }
    void TearDown() override { MeshStoragePool::Clear(); }
};

// The large block goes back first, so a pool that took the first block that fits would hand out
// 1000 bytes for the request of 50.
TEST_F(MeshStoragePoolTest, HandsBackTheSmallestBlockThatFits) {
    auto small = MeshStoragePool::Acquire(100);
    auto large = MeshStoragePool::Acquire(1000);
    const std::byte* smallAddress = small.data.get();
    const std::byte* largeAddress = large.data.get();
    MeshStoragePool::Release(std::move(large));
    MeshStoragePool::Release(std::move(small));
    EXPECT_EQ(MeshStoragePool::PooledBytes(), 1100u);
    // The temporary dies at the end of the statement without a Release, so its block does not
    // return and the total can reach 0.
    EXPECT_EQ(MeshStoragePool::Acquire(50).data.get(), smallAddress);
    EXPECT_EQ(MeshStoragePool::Acquire(500).data.get(), largeAddress);
    EXPECT_EQ(MeshStoragePool::Acquire(2000).capacity, 2000u);
    EXPECT_EQ(MeshStoragePool::PooledBytes(), 0u);
}

TEST_F(MeshStoragePoolTest, StaysWithinItsBound) {
    // Two such blocks together exceed the bound, so the second release has to push out the first.
    const std::size_t half = MeshStoragePool::kMaxPooledBytes / 2 + 1;
    auto first = MeshStoragePool::Acquire(half);
    auto second = MeshStoragePool::Acquire(half);
    const std::byte* kept = second.data.get();
    MeshStoragePool::Release(std::move(first));
    MeshStoragePool::Release(std::move(second));
    EXPECT_EQ(MeshStoragePool::PooledBytes(), half);
    EXPECT_EQ(MeshStoragePool::Acquire(1).data.get(), kept);
    MeshStoragePool::Release(MeshStoragePool::Acquire(MeshStoragePool::kMaxPooledBytes + 1));
    EXPECT_EQ(MeshStoragePool::PooledBytes(), 0u);
}

TEST_F(MeshStoragePoolTest, AnUnloadedLevelsBlockServesTheNextParse) {
    testing::LevelBytesWriter file;
    file.Header(8, 8, {{1, 2, 3}});
    file.Regions({testing::LevelBytesWriter::Square(0, 0, 0, 2, 2)});
    std::string error;
    const Vector2* first = nullptr;
    {
        LevelFileData data;
        ASSERT_TRUE(LevelBytesParser::Parse(file.Bytes(), data, error));
        first = data.regions.at(0).vertices.data();
        LevelFileData moved = std::move(data);
        EXPECT_EQ(moved.regions.at(0).vertices.data(), first);
    }
    EXPECT_GT(MeshStoragePool::PooledBytes(), 0u);
    LevelFileData again;
    ASSERT_TRUE(LevelBytesParser::Parse(file.Bytes(), again, error));
    EXPECT_EQ(again.regions.at(0).vertices.data(), first);
    EXPECT_EQ(again.regions.at(0).vertices[2], (Vector2{2, 2}));
}

}  // namespace
}  // namespace tessera
