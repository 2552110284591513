#pragma once

#include <cstddef>
#include <memory>
#include <mutex>
#include <vector>

namespace tessera {

// Blocks that parsed region meshes are copied into. A block freed by an unloaded level is kept
// for the next parse, which then writes into memory that is already mapped instead of faulting in
// a fresh page every 4 KiB; the pool is bounded and dropped on low memory.
class MeshStoragePool {
public:
    struct Block {
        std::unique_ptr<std::byte[]> data;
        std::size_t capacity = 0;
    };

    static constexpr std::size_t kMaxPooledBytes = 64u << 20;

    // Any thread: the smallest pooled block that holds `bytes`, or a new one.
    static Block Acquire(std::size_t bytes);
    static void Release(Block block);
    static void Clear();
    static std::size_t PooledBytes();

private:
    static std::mutex& Lock();
    static std::vector<Block>& Blocks();
};

}  // namespace tessera
