#include <cstddef>
#include <cstdint>
#include <string>

#include "levels/LevelBytesParser.h"

// Any byte string must parse or fail cleanly, never read out of bounds or allocate without bound.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    tessera::LevelFileData parsed;
    std::string error;
    tessera::LevelBytesParser::Parse({data, size}, parsed, error);
    return 0;
}
