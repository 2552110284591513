#pragma once

#include <string>

namespace tessera {

// The level file: the level id and the resources path of its bytes file, on two lines joined
// by a single line feed, with no line feed at the end.
struct LevelTextFile {
    std::string id;
    std::string resourcesPath;

    std::string Text() const { return id + "\n" + resourcesPath; }
    static bool Parse(const std::string& text, LevelTextFile& out, std::string& error);
};

}  // namespace tessera
