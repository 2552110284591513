#pragma once

#include <filesystem>
#include <ostream>

#include "level_builder/LibraryManifest.h"

namespace tessera {

// Builds every picture of the manifest on a pool of threads (one picture per thread at a time),
// writes the level files and, when all pictures passed their checks, the library settings with
// each picture's region count and difficulty, and on request a contact sheet.
class LibraryBuilder {
public:
    struct Options {
        std::filesystem::path resourceRoot;
        int jobs = 0;
        // Where to save a contact sheet of the built library; empty for none.
        std::filesystem::path contactSheet;
    };

    static bool Build(const LibraryManifest& manifest, const Options& options, std::ostream& log);
    // Cores this process may run on.
    static int AvailableCores();
};

}  // namespace tessera
