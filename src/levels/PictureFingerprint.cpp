/*
 * Feeds a picture's size, palette and regions into one running hash in a fixed order and returns
 * the 64-bit result as text. The order and the form of each added value are part of the key, so
 * changing either can change the key of an unchanged picture.
 */
#include "levels/PictureFingerprint.h"

#include <bit>
#include <cstdint>
#include <cstdio>

#include "engine/runtime/ContentHash.h"

namespace tessera {

namespace {
// Sign-extends before hashing, so -1 goes in as 64 set bits.
void AddInt(ContentHash& hash, int value) {
    hash.Add(static_cast<std::uint64_t>(static_cast<std::int64_t>(value)));
}

// Hashes the bits, not the value: 0.0f and -0.0f compare equal but go in differently.
void AddFloat(ContentHash& hash, float value) {
    hash.Add(std::bit_cast<std::uint32_t>(value));
}

void AddRegion(ContentHash& hash, const RegionData& region) {
    for (int value :
         {region.id, region.colorIndex, region.bounds.minX, region.bounds.minY, region.bounds.maxX,
          region.bounds.maxY, region.numberX, region.numberY, region.numberSize,
          static_cast<int>(region.vertices.size()), static_cast<int>(region.triangles.size())}) {
        AddInt(hash, value);
    }
    for (const Vector2& vertex : region.vertices) {
        AddFloat(hash, vertex.x);
        AddFloat(hash, vertex.y);
    }
    for (int index : region.triangles) {
        AddInt(hash, index);
    }
}
}  // namespace

std::string PictureFingerprint(const LevelFileData& file) {
    ContentHash hash;
    AddInt(hash, file.width);
    AddInt(hash, file.height);
    AddInt(hash, static_cast<int>(file.colors.size()));
    for (const Color& color : file.colors) {
        for (float channel : {color.r, color.g, color.b, color.a}) {
            AddFloat(hash, channel);
        }
    }
    AddInt(hash, static_cast<int>(file.regions.size()));
    for (const RegionData& region : file.regions) {
        AddRegion(hash, region);
    }
    char text[17];
    // Zero padding keeps the length fixed: sixteen digits and the terminator fill the buffer.
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash.Value()));
    return text;
}

}  // namespace tessera
