#include <cstddef>
#include <cstdint>
#include <string>

#include "builder/LevelBuilder.h"
#include "builder/LevelBytesWriter.h"
#include "builder/RasterImageLoader.h"
#include "create/OwnPictureDetail.h"
#include "levels/LevelBytesParser.h"

// The player's image is outside input: any bytes must decode or fail cleanly, and whatever
// decodes must build into a level the game's own parser reads back. Built small so the fuzzer
// runs many inputs; the decoder's pixel cap still applies to what the header claims.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    constexpr int kLongSide = 96;
    tessera::RgbImage art;
    std::string error;
    if (!tessera::RasterImageLoader::Decode({data, size}, kLongSide, art, error)) {
        return 0;
    }
    const tessera::LevelBuilder::Result built =
        tessera::LevelBuilder::Build(art, tessera::OwnPictureDetail{}.ToBuildOptions(kLongSide));
    const std::vector<std::uint8_t> bytes = tessera::LevelBytesWriter::Write(built.level);
    tessera::LevelFileData parsed;
    if (!tessera::LevelBytesParser::Parse(bytes, parsed, error)) {
        __builtin_trap();
    }
    return 0;
}
