#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "builder/Level.h"

namespace tessera {

// One PNG of many finished pictures: each filled in its colours and labelled with its id, in a
// grid with a heading row per group, for looking a whole library over at once.
class ContactSheet {
public:
    struct Group {
        std::string title;
        std::vector<std::pair<std::string, Level>> pictures;
    };

    static bool Save(const std::vector<Group>& groups, const std::filesystem::path& path,
                     std::string& error);
};

}  // namespace tessera
