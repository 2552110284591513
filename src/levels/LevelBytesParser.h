#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>

#include "levels/LevelFileData.h"

namespace tessera {

// Reads a level bytes file: 4-byte little-endian fields front to back, no header. Counts are
// checked against the bytes that remain before anything is allocated, so a damaged or hostile
// file fails cleanly instead of asking for gigabytes. Each record is checked as it is read, in
// the same pass: a picture the game cannot draw exactly or cannot finish fails as a whole, so no
// index that is not below its region's vertex count ever reaches the GPU.
class LevelBytesParser {
public:
    using StopRequested = std::function<bool()>;

    // The largest picture side the game shows; beyond it the picture's textures and targets
    // would not fit the GPU.
    static constexpr int kMaxPictureSide = 16384;
    // How far, in picture pixels, a vertex may stray outside its region's bounds.
    static constexpr float kVertexSlack = 1.0f;

    explicit LevelBytesParser(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

    // Fills `out` from the start of the bytes. Between sections and entries it asks
    // `stopRequested` and ends early when told to (the result is then incomplete). Returns false
    // with a readable `error` when the bytes do not hold what their counts promise or describe a
    // picture that cannot be drawn or finished.
    bool Parse(LevelFileData& out, std::string& error, const StopRequested& stopRequested = {});

    std::size_t Position() const { return position_; }

    static bool Parse(std::span<const std::uint8_t> bytes, LevelFileData& out, std::string& error);

private:
    bool ReadInt(std::int32_t& value, const char* what, std::string& error);
    bool ReadInts(std::span<std::int32_t> values, const char* what, std::string& error);
    // The failures write their message out of line, so the reads that run for every field of
    // every region stay small enough to be inlined.
    [[gnu::cold, gnu::noinline]] bool UnexpectedEnd(const char* what, std::string& error);
    [[gnu::cold, gnu::noinline]] bool NegativeCount(std::int32_t value, const char* what,
                                                    std::string& error);
    [[gnu::cold, gnu::noinline]] bool CountBeyondTheEnd(std::size_t count, const char* what,
                                                        std::string& error);
    bool ReadCount(std::size_t& count, std::size_t entryBytes, bool negativeIsError,
                   const char* what, std::string& error);
    bool ReadColors(LevelFileData& out, std::string& error, const StopRequested& stopRequested);
    bool ReadRegions(LevelFileData& out, std::string& error, const StopRequested& stopRequested);
    bool ReadRegion(int id, RegionData& region, LevelFileData& out, std::string& error);
    static bool CheckRegionRecord(int id, std::int32_t colorIndex, std::int32_t x, std::int32_t y,
                                  std::int32_t w, std::int32_t h, const LevelFileData& out,
                                  std::string& error);
    // Copy the list into `out`'s block and tell whether every entry passed its check.
    bool ReadVertices(RegionData& region, std::size_t count, LevelFileData& out);
    bool ReadIndices(RegionData& region, std::size_t count, LevelFileData& out);
    static bool CheckRegionMesh(const RegionData& region, bool verticesInside, bool indicesInside,
                                std::string& error);
    std::size_t Remaining() const { return bytes_.size() - position_; }

    std::span<const std::uint8_t> bytes_;
    std::size_t position_ = 0;
};

}  // namespace tessera
