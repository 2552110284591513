#include "levels/LevelBytesParser.h"

namespace tessera {

namespace {
constexpr std::size_t kFieldBytes = 4;
constexpr std::size_t kColorBytes = 3 * kFieldBytes;
// colorIndex, x, y, w, h, numberX, numberY, numberSize, vertexCount, indexCount.
constexpr std::size_t kRegionFixedBytes = 10 * kFieldBytes;
constexpr std::size_t kVertexBytes = 2 * kFieldBytes;

// start + length - 1 with 32-bit wrap-around: hostile values must not overflow, and every value
// a real picture holds comes out the same.
std::int32_t LastCell(std::int32_t start, std::int32_t length) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(start) +
                                     static_cast<std::uint32_t>(length) - 1u);
}

bool StopNow(const LevelBytesParser::StopRequested& stopRequested) {
    return stopRequested && stopRequested();
}

std::uint32_t LoadLittleEndian(const std::uint8_t* data) {
    return static_cast<std::uint32_t>(data[0]) | static_cast<std::uint32_t>(data[1]) << 8 |
           static_cast<std::uint32_t>(data[2]) << 16 | static_cast<std::uint32_t>(data[3]) << 24;
}
}  // namespace

bool LevelBytesParser::Parse(std::span<const std::uint8_t> bytes, LevelFileData& out,
                             std::string& error) {
    LevelBytesParser parser(bytes);
    return parser.Parse(out, error);
}

bool LevelBytesParser::Parse(LevelFileData& out, std::string& error,
                             const StopRequested& stopRequested) {
    position_ = 0;
    out = LevelFileData{};
    std::int32_t width = 0;
    std::int32_t height = 0;
    if (!ReadInt(width, "the width", error) || !ReadInt(height, "the height", error)) {
        return false;
    }
    out.width = width;
    out.height = height;
    if (StopNow(stopRequested)) {
        return true;
    }
    if (!ReadColors(out, error, stopRequested)) {
        return false;
    }
    if (StopNow(stopRequested)) {
        return true;
    }
    return ReadRegions(out, error, stopRequested);
}

bool LevelBytesParser::ReadInt(std::int32_t& value, const char* what, std::string& error) {
    if (Remaining() < kFieldBytes) {
        error = std::string("Unexpected end of the level bytes at position ") +
                std::to_string(position_) + " while reading " + what;
        return false;
    }
    value = static_cast<std::int32_t>(LoadLittleEndian(bytes_.data() + position_));
    position_ += kFieldBytes;
    return true;
}

bool LevelBytesParser::ReadCount(std::size_t& count, std::size_t entryBytes, bool negativeIsError,
                                 const char* what, std::string& error) {
    std::int32_t value = 0;
    if (!ReadInt(value, what, error)) {
        return false;
    }
    if (value < 0) {
        if (negativeIsError) {
            error = std::string("Negative ") + what + " (" + std::to_string(value) +
                    ") at position " + std::to_string(position_ - kFieldBytes);
            return false;
        }
        value = 0;
    }
    count = static_cast<std::size_t>(value);
    if (count > Remaining() / entryBytes) {
        error = std::string("The ") + what + " " + std::to_string(count) +
                " needs more bytes than the " + std::to_string(Remaining()) + " left at position " +
                std::to_string(position_);
        return false;
    }
    return true;
}

bool LevelBytesParser::ReadColors(LevelFileData& out, std::string& error,
                                  const StopRequested& stopRequested) {
    std::size_t count = 0;
    if (!ReadCount(count, kColorBytes, true, "colour count", error)) {
        return false;
    }
    out.colors.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        if (StopNow(stopRequested)) {
            return true;
        }
        std::int32_t red = 0;
        std::int32_t green = 0;
        std::int32_t blue = 0;
        ReadInt(red, "a colour", error);
        ReadInt(green, "a colour", error);
        ReadInt(blue, "a colour", error);
        out.colors.push_back(Color::FromBytes(red, green, blue));
    }
    return true;
}

bool LevelBytesParser::ReadRegions(LevelFileData& out, std::string& error,
                                   const StopRequested& stopRequested) {
    std::size_t count = 0;
    if (!ReadCount(count, kRegionFixedBytes, false, "region count", error)) {
        return false;
    }
    out.regions.reserve(count);
    // Whatever the regions' lists hold must fit in the bytes that are left.
    out.ReserveMeshStorage(Remaining());
    for (std::size_t i = 0; i < count; ++i) {
        if (StopNow(stopRequested)) {
            return true;
        }
        RegionData& region = out.regions.emplace_back();
        if (!ReadRegion(static_cast<int>(i), region, out, error)) {
            out.regions.clear();
            return false;
        }
    }
    return true;
}

bool LevelBytesParser::ReadRegion(int id, RegionData& region, LevelFileData& out,
                                  std::string& error) {
    std::int32_t fields[8] = {};
    for (std::int32_t& field : fields) {
        if (!ReadInt(field, "a region record", error)) {
            return false;
        }
    }
    const auto [colorIndex, x, y, w, h, numberX, numberY, numberSize] = fields;
    region.id = id;
    region.colorIndex = colorIndex;
    region.bounds = RegionBounds(x, y, LastCell(x, w), LastCell(y, h));
    region.numberX = numberX;
    region.numberY = numberY;
    region.numberSize = numberSize;

    std::size_t vertexCount = 0;
    if (!ReadCount(vertexCount, kVertexBytes, false, "vertex count", error)) {
        return false;
    }
    region.vertices = out.StoreMeshList<Vector2>(bytes_.data() + position_, vertexCount);
    position_ += vertexCount * kVertexBytes;
    std::size_t indexCount = 0;
    if (!ReadCount(indexCount, kFieldBytes, false, "index count", error)) {
        return false;
    }
    region.triangles = out.StoreMeshList<int>(bytes_.data() + position_, indexCount);
    position_ += indexCount * kFieldBytes;
    return true;
}

}  // namespace tessera
