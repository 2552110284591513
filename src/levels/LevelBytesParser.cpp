#include "levels/LevelBytesParser.h"

namespace tessera {

namespace {
constexpr std::size_t kFieldBytes = 4;
constexpr std::size_t kColorBytes = 3 * kFieldBytes;
// colorIndex, x, y, w, h, numberX, numberY, numberSize, vertexCount, indexCount.
constexpr std::size_t kRegionFixedBytes = 10 * kFieldBytes;
constexpr std::size_t kVertexBytes = 2 * kFieldBytes;

bool StopNow(const LevelBytesParser::StopRequested& stopRequested) {
    return stopRequested && stopRequested();
}

std::uint32_t LoadLittleEndian(const std::uint8_t* data) {
    return static_cast<std::uint32_t>(data[0]) | static_cast<std::uint32_t>(data[1]) << 8 |
           static_cast<std::uint32_t>(data[2]) << 16 | static_cast<std::uint32_t>(data[3]) << 24;
}

std::string RegionName(int id) {
    return "Region " + std::to_string(id);
}

// Every vertex finite and inside the region's box widened by the slack. Comparisons with NaN and
// infinities are false, so no separate finiteness test is needed; the loop has no early exit so
// that it vectorises.
bool VerticesInside(std::span<const Vector2> vertices, float width, float height) {
    const float low = -LevelBytesParser::kVertexSlack;
    const float highX = width + LevelBytesParser::kVertexSlack;
    const float highY = height + LevelBytesParser::kVertexSlack;
    bool outside = false;
    for (const Vector2 v : vertices) {
        outside |= !((v.x >= low) & (v.x <= highX) & (v.y >= low) & (v.y <= highY));
    }
    return !outside;
}

bool IndicesBelow(std::span<const int> indices, std::size_t vertexCount) {
    bool outside = false;
    for (const int index : indices) {
        // A negative index turns into a huge unsigned one.
        outside |= static_cast<std::uint32_t>(index) >= vertexCount;
    }
    return !outside;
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
    if (width < 1 || height < 1 || width > kMaxPictureSide || height > kMaxPictureSide) {
        error = "The picture size " + std::to_string(width) + " x " + std::to_string(height) +
                " is outside the 1 to " + std::to_string(kMaxPictureSide) +
                " pixels a side the game can show";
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
    if (!CheckRegionRecord(id, colorIndex, x, y, w, h, out, error)) {
        return false;
    }
    region.id = id;
    region.colorIndex = colorIndex;
    region.bounds = RegionBounds(x, y, x + w - 1, y + h - 1);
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
    return CheckRegionMesh(region, error);
}

bool LevelBytesParser::CheckRegionRecord(int id, std::int32_t colorIndex, std::int32_t x,
                                         std::int32_t y, std::int32_t w, std::int32_t h,
                                         const LevelFileData& out, std::string& error) {
    if (colorIndex >= static_cast<std::int64_t>(out.colors.size())) {
        error = RegionName(id) + " has colour index " + std::to_string(colorIndex) +
                " but the palette holds " + std::to_string(out.colors.size()) + " colours";
        return false;
    }
    // 64-bit sums: hostile values near the int32 limits must not wrap into the picture.
    if (w < 1 || h < 1 || x < 0 || y < 0 || std::int64_t{x} + w > out.width ||
        std::int64_t{y} + h > out.height) {
        error = RegionName(id) + " has bounds of " + std::to_string(w) + " x " + std::to_string(h) +
                " at (" + std::to_string(x) + ", " + std::to_string(y) + ") outside the " +
                std::to_string(out.width) + " x " + std::to_string(out.height) + " picture";
        return false;
    }
    return true;
}

bool LevelBytesParser::CheckRegionMesh(const RegionData& region, std::string& error) {
    const RegionBounds& b = region.bounds;
    const auto width = static_cast<float>(b.maxX - b.minX + 1);
    const auto height = static_cast<float>(b.maxY - b.minY + 1);
    if (!VerticesInside(region.vertices, width, height)) {
        error = RegionName(region.id) + " has a vertex that is not finite or lies outside its " +
                "bounds";
        return false;
    }
    if (region.triangles.size() % 3 != 0) {
        error = RegionName(region.id) + " has " + std::to_string(region.triangles.size()) +
                " triangle indices, which are not whole triangles";
        return false;
    }
    if (!IndicesBelow(region.triangles, region.vertices.size())) {
        error = RegionName(region.id) + " has a triangle index outside its " +
                std::to_string(region.vertices.size()) + " vertices";
        return false;
    }
    if (region.colorIndex >= 0 && region.triangles.empty()) {
        // Nothing could be tapped to colour it, so the picture could never be finished.
        error = RegionName(region.id) + " has a colour but no triangles";
        return false;
    }
    return true;
}

}  // namespace tessera
