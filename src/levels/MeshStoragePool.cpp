/*
 * Recycles mesh blocks between parses, holding idle ones in a list ordered by release, oldest
 * first. Every access takes the one lock, because blocks come back both from the main thread and
 * from a worker whose parse failed.
 */
#include "levels/MeshStoragePool.h"

#include <numeric>

#include "engine/runtime/StdCompat.h"

namespace tessera {

std::mutex& MeshStoragePool::Lock() {
    static std::mutex lock;
    return lock;
}

std::vector<MeshStoragePool::Block>& MeshStoragePool::Blocks() {
    static std::vector<Block> blocks;
    return blocks;
}

MeshStoragePool::Block MeshStoragePool::Acquire(std::size_t bytes) {
    {
        std::lock_guard guard(Lock());
        auto& blocks = Blocks();
        auto best = blocks.end();
        for (auto it = blocks.begin(); it != blocks.end(); ++it) {
            // Picks the tightest fit: for 200 bytes among blocks of 400, 100 and 250, the 250 one.
            // It keeps its full capacity, so a caller may get more than it asked for.
            if (it->capacity >= bytes && (best == blocks.end() || it->capacity < best->capacity)) {
                best = it;
            }
        }
        if (best != blocks.end()) {
            Block block = std::move(*best);
            blocks.erase(best);
            return block;
        }
    }
    // Left uninitialised: every byte handed out is written by the copy that follows.
    return {compat::MakeUniqueForOverwrite<std::byte[]>(bytes), bytes};
}

void MeshStoragePool::Release(Block block) {
    // An emptied block has nothing to keep, and one above the bound is freed when the parameter
    // goes out of scope.
    if (!block.data || block.capacity > kMaxPooledBytes) {
        return;
    }
    std::lock_guard guard(Lock());
    auto& blocks = Blocks();
    blocks.push_back(std::move(block));
    // Over the bound, the oldest blocks go first.
    std::size_t total =
        std::accumulate(blocks.begin(), blocks.end(), std::size_t{0},
                        [](std::size_t sum, const Block& b) { return sum + b.capacity; });
    // The block just added fits the bound by itself, so the loop ends before reaching it.
    while (total > kMaxPooledBytes) {
        total -= blocks.front().capacity;
        blocks.erase(blocks.begin());
    }
}

// Frees idle blocks only; those held by loaded pictures are not in the list and may return later.
void MeshStoragePool::Clear() {
    std::lock_guard guard(Lock());
    Blocks().clear();
}

std::size_t MeshStoragePool::PooledBytes() {
    std::lock_guard guard(Lock());
    std::size_t total = 0;
    for (const Block& block : Blocks()) {
        total += block.capacity;
    }
    return total;
}

}  // namespace tessera
