#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "engine/runtime/Color.h"
#include "levels/MeshStoragePool.h"
#include "levels/RegionData.h"

namespace tessera {

// The parsed bytes file of a picture: its size, palette and regions (list index == region id).
// Every region's vertices and indices live in one block owned here, filled by one copy per list,
// so a picture of thousands of regions costs one allocation instead of thousands. It moves but
// does not copy, since the regions point into the block.
struct LevelFileData {
    int width = 0;
    int height = 0;
    std::vector<Color> colors;
    std::vector<RegionData> regions;

    LevelFileData() = default;
    LevelFileData(LevelFileData&& other) noexcept;
    LevelFileData& operator=(LevelFileData&& other) noexcept;
    LevelFileData(const LevelFileData&) = delete;
    LevelFileData& operator=(const LevelFileData&) = delete;
    // Hands the mesh block back to the pool for the next parse.
    ~LevelFileData();

    // Reserves the block that region lists are copied into; `bytes` bounds their total size.
    void ReserveMeshStorage(std::size_t bytes);
    // The next `size` bytes of the block for one region list, which the caller copies the list
    // into; null when the list is empty or the block is full.
    std::byte* TakeMeshBytes(std::size_t size);

private:
    MeshStoragePool::Block meshStorage_;
    std::size_t meshUsed_ = 0;
};

}  // namespace tessera
