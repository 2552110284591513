/*
 * Flattens a level into one byte vector. Write emits the picture size, the colours and then the
 * regions, each list preceded by its count, and every value passes through ByteSink, which appends
 * to the vector Write returns. A reader has to follow the same order, since nothing in the bytes
 * marks a field.
 */
#include "builder/LevelBytesWriter.h"

#include "engine/runtime/StdCompat.h"

namespace tessera {
namespace {

class ByteSink {
public:
    explicit ByteSink(std::vector<std::uint8_t>& bytes) : bytes_(bytes) {}

    void Int(std::int32_t value) { Word(static_cast<std::uint32_t>(value)); }
    void Float(float value) { Word(compat::BitCast<std::uint32_t>(value)); }
    void Count(std::size_t count) { Int(static_cast<std::int32_t>(count)); }

private:
    // Shifting puts the lowest byte first whatever the host's byte order: 0x01020304 goes out as
    // 04 03 02 01.
    void Word(std::uint32_t word) {
        for (int shift = 0; shift < 32; shift += 8) {
            bytes_.push_back(static_cast<std::uint8_t>(word >> shift));
        }
    }

    std::vector<std::uint8_t>& bytes_;
};

void WriteRegion(ByteSink& sink, const LevelRegion& region) {
    sink.Int(region.colorIndex);
    sink.Int(region.minX);
    sink.Int(region.minY);
    // The bounds include both ends, hence the + 1: minX 3 and maxX 5 give a width of 3.
    sink.Int(region.maxX - region.minX + 1);
    sink.Int(region.maxY - region.minY + 1);
    sink.Int(region.numberX);
    sink.Int(region.numberY);
    sink.Int(region.numberSize);
    sink.Count(region.vertices.size());
    for (const LevelVertex& vertex : region.vertices) {
        sink.Float(vertex.x);
        sink.Float(vertex.y);
    }
    // Counts single indices, not triangles.
    sink.Count(region.triangles.size());
    for (const std::int32_t index : region.triangles) {
        sink.Int(index);
    }
}

}  // namespace

std::vector<std::uint8_t> LevelBytesWriter::Write(const Level& level) {
    std::vector<std::uint8_t> bytes;
    ByteSink sink(bytes);
    sink.Int(level.width);
    sink.Int(level.height);
    sink.Count(level.colors.size());
    for (const Rgb& color : level.colors) {
        sink.Int(color.r);
        sink.Int(color.g);
        sink.Int(color.b);
    }
    sink.Count(level.regions.size());
    for (const LevelRegion& region : level.regions) {
        WriteRegion(sink, region);
    }
    return bytes;
}

}  // namespace tessera
