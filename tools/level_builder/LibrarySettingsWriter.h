#pragma once

#include <filesystem>
#include <string>

#include "LibraryManifest.h"

namespace tessera {

// Writes the library settings the game reads: categories in order, each level with its level
// file, award, lock and price.
class LibrarySettingsWriter {
public:
    static std::string Json(const LibraryManifest& manifest);
    static bool Write(const LibraryManifest& manifest, const std::filesystem::path& path,
                      std::string& error);
};

}  // namespace tessera
