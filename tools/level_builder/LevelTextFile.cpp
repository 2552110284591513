/*
 * Splits the text of a level file into its id and resources path, refusing other shapes.
 */
#include "level_builder/LevelTextFile.h"

#include <algorithm>

namespace tessera {

bool LevelTextFile::Parse(const std::string& text, LevelTextFile& out, std::string& error) {
    const auto feeds = std::count(text.begin(), text.end(), '\n');
    // A feed at the end counts too: "a\nb\n" has two feeds and is refused as three pieces.
    if (feeds != 1) {
        error = "a level file has exactly two lines joined by one line feed; this one has " +
                std::to_string(feeds + 1) + " pieces";
        return false;
    }
    const std::size_t feed = text.find('\n');
    out.id = text.substr(0, feed);
    out.resourcesPath = text.substr(feed + 1);
    if (out.id.empty() || out.resourcesPath.empty()) {
        // By now `out` already holds both parts, so callers should use it only when this returns
        // true.
        error = "the level file's id or resources path is empty";
        return false;
    }
    return true;
}

}  // namespace tessera
