#pragma once

#include <filesystem>
#include <ostream>

#include "LibraryManifest.h"

namespace tessera {

// Builds every picture of the manifest on a pool of threads (one picture per thread at a time),
// writes the level files and, when all pictures passed their checks, the library settings.
class LibraryBuilder {
public:
    struct Options {
        std::filesystem::path resourceRoot;
        int jobs = 0;
    };

    static bool Build(const LibraryManifest& manifest, const Options& options, std::ostream& log);
    // Cores this process may run on.
    static int AvailableCores();
};

}  // namespace tessera
