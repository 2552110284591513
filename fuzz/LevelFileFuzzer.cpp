/*
 * Feeds arbitrary bytes as text to the level file splitter with log echo off; the result is
 * ignored.
 */
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/runtime/Log.h"
#include "levels/LevelData.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    tessera::Log::SetEcho(false);
    const std::string text(reinterpret_cast<const char*>(data), size);
    tessera::LevelData::SplitLevelFile(text, "fuzzed");
    return 0;
}
