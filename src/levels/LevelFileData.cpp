#include "levels/LevelFileData.h"

#include <bit>
#include <cstring>

namespace tessera {

void LevelFileData::ReserveMeshStorage(std::size_t bytes) {
    // Left uninitialised: every byte handed out is written by the copy that follows.
    meshStorage_ = std::make_unique_for_overwrite<std::byte[]>(bytes);
    meshCapacity_ = bytes;
    meshUsed_ = 0;
}

template <class T>
std::span<const T> LevelFileData::StoreMeshList(const std::uint8_t* source, std::size_t count) {
    static_assert(alignof(T) <= 4 && sizeof(T) % 4 == 0);
    const std::size_t size = count * sizeof(T);
    if (count == 0 || meshUsed_ + size > meshCapacity_) {
        return {};
    }
    std::byte* target = meshStorage_.get() + meshUsed_;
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
