#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "level_builder/LibraryManifest.h"
#include "level_builder/PictureBuild.h"

namespace tessera {

// The closing lines of a library build: sizes per category, the spread of region counts and
// difficulties, and the worst quality measure of each kind with the picture it belongs to.
class LibrarySummary {
public:
    struct Entry {
        const LibraryManifest::Category* category = nullptr;
        const LibraryManifest::Picture* picture = nullptr;
        const PictureBuild::Outcome* outcome = nullptr;
        std::string difficulty;
    };

    static void Print(const std::vector<Entry>& entries, const LibraryManifest& manifest,
                      std::ostream& log);
};

}  // namespace tessera
