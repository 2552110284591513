/*
 * Hands a picture's mesh block between owners and the pool and cuts it into consecutive slices.
 * ReserveMeshStorage has to run before TakeMeshBytes, and running it again ends the life of
 * earlier slices.
 */
#include "levels/LevelFileData.h"

#include <utility>

namespace tessera {

LevelFileData::LevelFileData(LevelFileData&& other) noexcept
    : width(other.width),
      height(other.height),
      colors(std::move(other.colors)),
      regions(std::move(other.regions)),
      meshStorage_(std::move(other.meshStorage_)),
      meshUsed_(std::exchange(other.meshUsed_, 0)) {
    // Moving empties the pointer but not the plain capacity; left as it was, TakeMeshBytes here
    // would pass its bounds check without a block.
    other.meshStorage_.capacity = 0;
}

LevelFileData& LevelFileData::operator=(LevelFileData&& other) noexcept {
    if (this != &other) {
        MeshStoragePool::Release(std::move(meshStorage_));
        width = other.width;
        height = other.height;
        colors = std::move(other.colors);
        regions = std::move(other.regions);
        meshStorage_ = std::move(other.meshStorage_);
        other.meshStorage_.capacity = 0;
        meshUsed_ = std::exchange(other.meshUsed_, 0);
    }
    return *this;
}

LevelFileData::~LevelFileData() {
    MeshStoragePool::Release(std::move(meshStorage_));
}

void LevelFileData::ReserveMeshStorage(std::size_t bytes) {
    MeshStoragePool::Release(std::move(meshStorage_));
    meshStorage_ = MeshStoragePool::Acquire(bytes);
    meshUsed_ = 0;
}

std::byte* LevelFileData::TakeMeshBytes(std::size_t size) {
    // With a capacity of 100 and 60 used, 40 more bytes fit; 41 give null and leave meshUsed_ at
    // 60.
    if (size == 0 || meshUsed_ + size > meshStorage_.capacity) {
        return nullptr;
    }
    std::byte* target = meshStorage_.data.get() + meshUsed_;
    meshUsed_ += size;
    return target;
}

}  // namespace tessera
