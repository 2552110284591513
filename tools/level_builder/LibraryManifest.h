#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "level_builder/ArtLoader.h"

namespace tessera {

// The committed description of the shipped library: which art becomes which picture, in which
// category, with what award, lock and price.
struct LibraryManifest {
    struct Picture {
        std::string id;
        std::string art;
        int coinsToAward = 0;
        bool locked = false;
        int coinsToUnlock = 0;
        int size = 0;
        int minArea = 0;
        // Stained-glass panes to cut the art into (0 for none), and the cut's seed.
        int facets = 0;
        int facetSeed = 1;
        // Cut into tonal bands; the manifest's own setting unless the picture opts out.
        bool shading = false;
    };

    struct Category {
        std::string displayName;
        std::vector<Picture> pictures;
    };

    ArtLoader::Locations locations;
    int size = 1024;
    bool shading = false;
    std::vector<Category> categories;

    static bool Load(const std::filesystem::path& path, LibraryManifest& out, std::string& error);
};

}  // namespace tessera
