#include "levels/LevelFileData.h"

#include <bit>
#include <cstring>
#include <utility>

namespace tessera {

LevelFileData::LevelFileData(LevelFileData&& other) noexcept
    : width(other.width),
      height(other.height),
      colors(std::move(other.colors)),
      regions(std::move(other.regions)),
      meshStorage_(std::move(other.meshStorage_)),
      meshUsed_(std::exchange(other.meshUsed_, 0)) {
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

template <class T>
std::span<const T> LevelFileData::StoreMeshList(const std::uint8_t* source, std::size_t count) {
    static_assert(alignof(T) <= 4 && sizeof(T) % 4 == 0);
    const std::size_t size = count * sizeof(T);
    if (count == 0 || meshUsed_ + size > meshStorage_.capacity) {
        return {};
    }
    std::byte* target = meshStorage_.data.get() + meshUsed_;
    meshUsed_ += size;
    if constexpr (std::endian::native == std::endian::little) {
        // memcpy into the block creates the T objects and hands back a pointer to them.
        return {static_cast<const T*>(std::memcpy(target, source, size)), count};
    } else {
        for (std::size_t i = 0; i < size; i += 4) {
            const std::uint32_t word = static_cast<std::uint32_t>(source[i]) |
                                       static_cast<std::uint32_t>(source[i + 1]) << 8 |
                                       static_cast<std::uint32_t>(source[i + 2]) << 16 |
                                       static_cast<std::uint32_t>(source[i + 3]) << 24;
            std::memcpy(target + i, &word, 4);
        }
        return {std::launder(reinterpret_cast<const T*>(target)), count};
    }
}

template std::span<const Vector2> LevelFileData::StoreMeshList(const std::uint8_t*, std::size_t);
template std::span<const int> LevelFileData::StoreMeshList(const std::uint8_t*, std::size_t);

}  // namespace tessera
