/*
 * Builds level file content in memory by appending to one byte vector. Every value ends up in Int:
 * Float passes it a bit pattern, and Header, Add and Regions pass it their fields in file order. A
 * whole file is Header and then Regions, chained because each call returns the writer. Indices and
 * coordinates go out unchecked, which is how a test gets a broken file.
 */
#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace tessera::testing {

// Writes level bytes files field by field, so tests can state exactly what a file holds,
// including files that are broken on purpose.
class LevelBytesWriter {
public:
    struct Region {
        int colorIndex = 0;
        int x = 0, y = 0, w = 1, h = 1;
        int numberX = 0, numberY = 0, numberSize = 1;
        std::vector<float> vertices;  // x, y pairs
        std::vector<int> indices;
    };

    // Lowest byte first on any host: 300 goes out as 2C 01 00 00. The unsigned copy makes the
    // shifts of a negative value plain, so -1 becomes four FF bytes.
    LevelBytesWriter& Int(std::int32_t value) {
        std::uint32_t bits = static_cast<std::uint32_t>(value);
        for (int i = 0; i < 4; ++i) {
            bytes_.push_back(static_cast<std::uint8_t>(bits >> (8 * i)));
        }
        return *this;
    }
    LevelBytesWriter& Float(float value) {
        std::int32_t bits = 0;
        // Copies the bits instead of converting the number: 1.0f is stored as 00 00 80 3F.
        std::memcpy(&bits, &value, 4);
        return Int(bits);
    }
    LevelBytesWriter& Header(int width, int height, const std::vector<std::vector<int>>& colors) {
        Int(width).Int(height).Int(static_cast<int>(colors.size()));
        for (const auto& color : colors) {
            Int(color.at(0)).Int(color.at(1)).Int(color.at(2));
        }
        return *this;
    }
    LevelBytesWriter& Add(const Region& region) {
        Int(region.colorIndex).Int(region.x).Int(region.y).Int(region.w).Int(region.h);
        Int(region.numberX).Int(region.numberY).Int(region.numberSize);
        // Counts points, not floats: the eight floats of a Square give 4.
        Int(static_cast<int>(region.vertices.size() / 2));
        for (float v : region.vertices) {
            Float(v);
        }
        Int(static_cast<int>(region.indices.size()));
        for (int index : region.indices) {
            Int(index);
        }
        return *this;
    }
    LevelBytesWriter& Regions(const std::vector<Region>& regions) {
        Int(static_cast<int>(regions.size()));
        for (const auto& region : regions) {
            Add(region);
        }
        return *this;
    }

    // A unit square region [x, x+w] x [y, y+h] as two triangles.
    static Region Square(int colorIndex, int x, int y, int w, int h, int numberSize = 4) {
        // Vertices start at the region's own corner, while the number's position is in picture
        // coordinates: x = 10 and w = 40 give vertices from 0 to 40 and numberX = 30.
        const auto fw = static_cast<float>(w);
        const auto fh = static_cast<float>(h);
        return Region{colorIndex,
                      x,
                      y,
                      w,
                      h,
                      x + w / 2,
                      y + h / 2,
                      numberSize,
                      {0, 0, fw, 0, fw, fh, 0, fh},
                      {0, 1, 2, 0, 2, 3}};
    }

    const std::vector<std::uint8_t>& Bytes() const { return bytes_; }
    std::string String() const { return std::string(bytes_.begin(), bytes_.end()); }

private:
    std::vector<std::uint8_t> bytes_;
};

}  // namespace tessera::testing
