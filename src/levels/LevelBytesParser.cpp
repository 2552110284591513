/*
 * Decodes the bytes of a level file into a LevelFileData and refuses a picture that breaks its
 * rules. One cursor, position_, moves front to back through size, palette and regions; the palette
 * comes first because a region's colour index is checked against its length. ReadCount bounds a
 * count by the bytes left, and the loops and list copies after it rely on that instead of checking
 * again. Vertices and indices are copied into the output's block, and the regions hold spans into
 * it. Failures return false with a message, while a requested stop returns true with a partial
 * result.
 */
#include "levels/LevelBytesParser.h"

#include <bit>
#include <cstring>
#include <limits>
#include <new>

#include "engine/runtime/StdCompat.h"

namespace tessera {

namespace {
// The sizes below are the least an entry takes in the file, and ReadCount divides by them: with 80
// bytes left, a count of 3 regions is refused, because 80 / 40 allows 2.
constexpr std::size_t kFieldBytes = 4;
constexpr std::size_t kColorBytes = 3 * kFieldBytes;
// colorIndex, x, y, w, h, numberX, numberY, numberSize, vertexCount, indexCount.
constexpr std::size_t kRegionFixedBytes = 10 * kFieldBytes;
constexpr std::size_t kVertexBytes = 2 * kFieldBytes;

// Calling an empty std::function throws, so a missing callback is tested first and means "go on".
bool StopNow(const LevelBytesParser::StopRequested& stopRequested) {
    return stopRequested && stopRequested();
}

// The casts come before the shifts because a uint8_t would be promoted to a signed int, where a
// high byte shifted by 24 reaches the sign bit. The bytes 2C 01 00 00 give 0x12C, which is 300.
std::uint32_t LoadLittleEndian(const std::uint8_t* data) {
    return static_cast<std::uint32_t>(data[0]) | static_cast<std::uint32_t>(data[1]) << 8 |
           static_cast<std::uint32_t>(data[2]) << 16 | static_cast<std::uint32_t>(data[3]) << 24;
}

std::string RegionName(int id) {
    return "Region " + std::to_string(id);
}

// Four lanes of a 16-byte register; the compiler's vector types keep this portable.
using Float4 = float __attribute__((vector_size(16)));
using Int4 = std::int32_t __attribute__((vector_size(16)));
constexpr std::size_t kLaneBytes = sizeof(Float4);
// The vector loops take the bytes as they lie in memory, which matches the file only on a
// little-endian machine. Elsewhere the scalar loops below them do the whole list.
constexpr bool kLittleEndian = std::endian::native == std::endian::little;

// A vector comparison gives -1 in a lane where it holds and 0 where it does not, so the AND of the
// four lanes is nonzero only when all four held.
bool AllLanes(Int4 lanes) {
    return (lanes[0] & lanes[1] & lanes[2] & lanes[3]) != 0;
}

// Takes the four bytes as the bit pattern of a float, not as a number to convert: 00 00 80 3F
// gives 1.0.
float FloatAt(const std::uint8_t* data) {
    return compat::BitCast<float>(LoadLittleEndian(data));
}

// The region lists are copied and checked in the same pass, 16 bytes a step and without a
// branch, because together they are nearly the whole file: a second pass over them would cost as
// much again as the copy. Copying with memcpy is also what creates the lists' objects in the
// block.
//
// Vertices: every one finite and inside [low, highX] x [low, highY]. Comparisons with NaN and
// infinities are false, so no separate finiteness test is needed. A step holds two vertices
// (x, y, x, y), compared against bounds laid out the same way.
bool CopyVerticesInside(const std::uint8_t* source, std::byte* target, std::size_t count, float low,
                        float highX, float highY) {
    const Float4 lows = {low, low, low, low};
    const Float4 highs = {highX, highY, highX, highY};
    const std::size_t bytes = count * 2 * sizeof(float);
    // Starts as "all inside" and can only lose bits, so one bad vertex in any step is still
    // visible after the loop.
    Int4 inside = {-1, -1, -1, -1};
    std::size_t at = 0;
    if constexpr (kLittleEndian) {
#pragma GCC unroll 4
        for (; at + kLaneBytes <= bytes; at += kLaneBytes) {
            Float4 pair;
            std::memcpy(&pair, source + at, kLaneBytes);
            std::memcpy(target + at, &pair, kLaneBytes);
            inside &= (pair >= lows) & (pair <= highs);
        }
    }
    bool all = AllLanes(inside);
    // Picks up at the byte where the vector loop stopped. Three vertices are 24 bytes: one step
    // takes 16 and this loop the last 8.
    for (; at < bytes; at += 2 * sizeof(float)) {
        const float x = FloatAt(source + at);
        const float y = FloatAt(source + at + sizeof(float));
        std::memcpy(target + at, &x, sizeof x);
        std::memcpy(target + at + sizeof(float), &y, sizeof y);
        all = all && x >= low && x <= highX && y >= low && y <= highY;
    }
    return all;
}

// Indices: every one at least 0 and below the vertex count. Shifting both sides by the sign bit
// makes the signed comparison an unsigned one, so a negative index fails like a huge one.
bool CopyIndicesBelow(const std::uint8_t* source, std::byte* target, std::size_t count,
                      std::uint32_t vertexCount) {
    constexpr std::int32_t kSign = std::numeric_limits<std::int32_t>::min();
    // With 4 vertices the limit becomes the lowest int32 plus 4. Index 3 maps to the lowest plus 3
    // and passes, 4 maps to the limit itself and fails, and -1 maps to the highest int32 and
    // fails. With 0 vertices no index can pass.
    const std::int32_t limit = static_cast<std::int32_t>(vertexCount ^ 0x80000000u);
    const Int4 signs = {kSign, kSign, kSign, kSign};
    const Int4 limits = {limit, limit, limit, limit};
    const std::size_t bytes = count * sizeof(std::int32_t);
    Int4 inside = {-1, -1, -1, -1};
    std::size_t at = 0;
    if constexpr (kLittleEndian) {
#pragma GCC unroll 4
        for (; at + kLaneBytes <= bytes; at += kLaneBytes) {
            Int4 four;
            std::memcpy(&four, source + at, kLaneBytes);
            std::memcpy(target + at, &four, kLaneBytes);
            inside &= (four ^ signs) < limits;
        }
    }
    bool all = AllLanes(inside);
    // The leftover indices need no sign trick, since they are loaded as unsigned: -1 reads as
    // 4294967295 and fails the same test.
    for (; at < bytes; at += sizeof(std::int32_t)) {
        const std::uint32_t index = LoadLittleEndian(source + at);
        std::memcpy(target + at, &index, sizeof index);
        all = all && index < vertexCount;
    }
    return all;
}
// Returns false so that a check can set the message and fail in a single return statement.
[[gnu::cold, gnu::noinline]] bool ColourBeyondThePalette(int id, std::int32_t colorIndex,
                                                         const LevelFileData& out,
                                                         std::string& error) {
    error = RegionName(id) + " has colour index " + std::to_string(colorIndex) +
            ", beyond the palette of " + std::to_string(out.colors.size());
    return false;
}

[[gnu::cold, gnu::noinline]] bool BoundsOutsideThePicture(int id, std::int32_t x, std::int32_t y,
                                                          std::int32_t w, std::int32_t h,
                                                          const LevelFileData& out,
                                                          std::string& error) {
    error = RegionName(id) + " has bounds of " + std::to_string(w) + " x " + std::to_string(h) +
            " at (" + std::to_string(x) + ", " + std::to_string(y) + ") outside the " +
            std::to_string(out.width) + " x " + std::to_string(out.height) + " picture";
    return false;
}
}  // namespace

// Runs without a stop callback, so true here means that the whole picture was read.
bool LevelBytesParser::Parse(std::span<const std::uint8_t> bytes, LevelFileData& out,
                             std::string& error) {
    LevelBytesParser parser(bytes);
    return parser.Parse(out, error);
}

bool LevelBytesParser::Parse(LevelFileData& out, std::string& error,
                             const StopRequested& stopRequested) {
    // Rewinding the cursor and emptying the output lets the same parser be run again without
    // mixing in an earlier result.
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
    // ReadColors also returns true when it was stopped halfway, with the cursor still among the
    // colours. Asking again here keeps ReadRegions from taking a colour field for the region
    // count, so a callback that has once said stop must go on saying it.
    if (StopNow(stopRequested)) {
        return true;
    }
    return ReadRegions(out, error, stopRequested);
}

bool LevelBytesParser::ReadInt(std::int32_t& value, const char* what, std::string& error) {
    return ReadInts({&value, 1}, what, error);
}

bool LevelBytesParser::ReadInts(std::span<std::int32_t> values, const char* what,
                                std::string& error) {
    // One check for the whole run of fields: the end that matters is the first field missing.
    if (Remaining() < values.size() * kFieldBytes) {
        return UnexpectedEnd(what, error);
    }
    const std::uint8_t* data = bytes_.data() + position_;
    for (std::size_t i = 0; i < values.size(); ++i) {
        values[i] = static_cast<std::int32_t>(LoadLittleEndian(data + i * kFieldBytes));
    }
    position_ += values.size() * kFieldBytes;
    return true;
}

bool LevelBytesParser::UnexpectedEnd(const char* what, std::string& error) {
    // Moves past the fields that are still whole, so the message points at the first one missing.
    // In an 18-byte file, a read that fails at position 8 has 10 bytes left, hence 2 whole fields,
    // and reports position 16.
    position_ += Remaining() / kFieldBytes * kFieldBytes;
    error = std::string("Unexpected end of the level bytes at position ") +
            std::to_string(position_) + " while reading " + what;
    return false;
}

// Reads a count and makes sure that many entries of at least entryBytes can follow. The callers
// choose what a negative count means: an error for the palette, an empty list for regions,
// vertices and indices.
bool LevelBytesParser::ReadCount(std::size_t& count, std::size_t entryBytes, bool negativeIsError,
                                 const char* what, std::string& error) {
    std::int32_t value = 0;
    if (!ReadInt(value, what, error)) {
        return false;
    }
    if (value < 0) {
        if (negativeIsError) {
            return NegativeCount(value, what, error);
        }
        value = 0;
    }
    count = static_cast<std::size_t>(value);
    // Dividing the bytes left avoids the overflow that multiplying the count could bring. With 30
    // bytes left and 12 per colour, 2 passes and 3 fails.
    if (count > Remaining() / entryBytes) {
        return CountBeyondTheEnd(count, what, error);
    }
    return true;
}

bool LevelBytesParser::NegativeCount(std::int32_t value, const char* what, std::string& error) {
    // ReadInt has already moved past the count, so one field is taken off to name the place where
    // the count itself stands.
    error = std::string("Negative ") + what + " (" + std::to_string(value) + ") at position " +
            std::to_string(position_ - kFieldBytes);
    return false;
}

bool LevelBytesParser::CountBeyondTheEnd(std::size_t count, const char* what, std::string& error) {
    error = std::string("The ") + what + " " + std::to_string(count) +
            " needs more bytes than the " + std::to_string(Remaining()) + " left at position " +
            std::to_string(position_);
    return false;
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
        // The results can be ignored: ReadCount has made sure that 12 bytes are there for each
        // colour, so these three reads cannot run out.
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
    // The count was bounded by the file's length before this, so a damaged count cannot cause a
    // huge reservation.
    out.regions.reserve(count);
    // Whatever the regions' lists hold must fit in the bytes that are left.
    out.ReserveMeshStorage(Remaining());
    for (std::size_t i = 0; i < count; ++i) {
        if (StopNow(stopRequested)) {
            return true;
        }
        RegionData& region = out.regions.emplace_back();
        if (!ReadRegion(static_cast<int>(i), region, out, error)) {
            // One bad region fails the picture, so the regions read before it are dropped too. The
            // size and palette stay in the output.
            out.regions.clear();
            return false;
        }
    }
    return true;
}

bool LevelBytesParser::ReadRegion(int id, RegionData& region, LevelFileData& out,
                                  std::string& error) {
    // The eight fields are fetched with one length check. The names in the binding below must keep
    // the file's order, since they share one type and a swap would still compile.
    std::int32_t fields[8] = {};
    if (!ReadInts(fields, "a region record", error)) {
        return false;
    }
    const auto [colorIndex, x, y, w, h, numberX, numberY, numberSize] = fields;
    if (!CheckRegionRecord(id, colorIndex, x, y, w, h, out, error)) {
        return false;
    }
    region.id = id;
    region.colorIndex = colorIndex;
    // The maxima are inclusive: x 5 and w 10 give minX 5 and maxX 14. CheckRegionRecord must come
    // first, because it ensures that w and h are at least 1 and that these sums fit an int.
    region.bounds = RegionBounds(x, y, x + w - 1, y + h - 1);
    region.numberX = numberX;
    region.numberY = numberY;
    region.numberSize = numberSize;

    std::size_t vertexCount = 0;
    if (!ReadCount(vertexCount, kVertexBytes, false, "vertex count", error)) {
        return false;
    }
    // The verdict is held until both lists are read, so a file that breaks off at the index count
    // reports that before a misplaced vertex. The bounds must already be set, as the vertices are
    // checked against them.
    const bool verticesInside = ReadVertices(region, vertexCount, out);
    std::size_t indexCount = 0;
    if (!ReadCount(indexCount, kFieldBytes, false, "index count", error)) {
        return false;
    }
    // Needs region.vertices from the step above, whose length is the limit for the indices.
    const bool indicesInside = ReadIndices(region, indexCount, out);
    return CheckRegionMesh(region, verticesInside, indicesInside, error);
}

bool LevelBytesParser::ReadVertices(RegionData& region, std::size_t count, LevelFileData& out) {
    const std::size_t size = count * sizeof(Vector2);
    std::byte* target = out.TakeMeshBytes(size);
    const RegionBounds& b = region.bounds;
    // Vertices are measured from the region's own corner, not the picture's. A region 10 wide has
    // maxX - minX + 1 = 10, so with a slack of 1 its x may run from -1 to 11. When no target is
    // given there is nothing to copy or check, and the list counts as inside.
    const bool inside =
        !target || CopyVerticesInside(bytes_.data() + position_, target, count, -kVertexSlack,
                                      static_cast<float>(b.maxX - b.minX + 1) + kVertexSlack,
                                      static_cast<float>(b.maxY - b.minY + 1) + kVertexSlack);
    // Moves on even without a target, so the next count is read from the right place.
    position_ += size;
    // A span owns nothing: the vertices live in the output's block and must not be used after it
    // is gone.
    region.vertices = target ? std::span<const Vector2>(
                                   std::launder(reinterpret_cast<const Vector2*>(target)), count)
                             : std::span<const Vector2>();
    return inside;
}

bool LevelBytesParser::ReadIndices(RegionData& region, std::size_t count, LevelFileData& out) {
    const std::size_t size = count * sizeof(int);
    std::byte* target = out.TakeMeshBytes(size);
    const bool inside =
        !target || CopyIndicesBelow(bytes_.data() + position_, target, count,
                                    static_cast<std::uint32_t>(region.vertices.size()));
    position_ += size;
    region.triangles =
        target ? std::span<const int>(std::launder(reinterpret_cast<const int*>(target)), count)
               : std::span<const int>();
    return inside;
}

bool LevelBytesParser::CheckRegionRecord(int id, std::int32_t colorIndex, std::int32_t x,
                                         std::int32_t y, std::int32_t w, std::int32_t h,
                                         const LevelFileData& out, std::string& error) {
    // The palette length is made signed so that a negative index is not turned into a huge one.
    // Negative indices pass on purpose: they mark regions that have no colour to fill in.
    if (colorIndex >= static_cast<std::int64_t>(out.colors.size())) {
        return ColourBeyondThePalette(id, colorIndex, out, error);
    }
    // 64-bit sums: hostile values near the int32 limits must not wrap into the picture.
    if (w < 1 || h < 1 || x < 0 || y < 0 || std::int64_t{x} + w > out.width ||
        std::int64_t{y} + h > out.height) {
        return BoundsOutsideThePicture(id, x, y, w, h, out, error);
    }
    return true;
}

// Turns the verdicts of the two copies into messages and adds the rules that need the finished
// lists. The first broken rule is the one reported.
bool LevelBytesParser::CheckRegionMesh(const RegionData& region, bool verticesInside,
                                       bool indicesInside, std::string& error) {
    if (!verticesInside) {
        error = RegionName(region.id) + " has a vertex that is not finite or lies outside its " +
                "bounds";
        return false;
    }
    if (region.triangles.size() % 3 != 0) {
        error = RegionName(region.id) + " has " + std::to_string(region.triangles.size()) +
                " triangle indices, which are not whole triangles";
        return false;
    }
    if (!indicesInside) {
        error = RegionName(region.id) + " has a triangle index outside its " +
                std::to_string(region.vertices.size()) + " vertices";
        return false;
    }
    // A region with a negative colour index may have no triangles, since it is not waited for when
    // the picture is finished.
    if (region.colorIndex >= 0 && region.triangles.empty()) {
        // Nothing could be tapped to colour it, so the picture could never be finished.
        error = RegionName(region.id) + " has a colour but no triangles";
        return false;
    }
    return true;
}

}  // namespace tessera
