#pragma once

#include <string>
#include <system_error>

namespace tessera {

// Files of the player's that the game cannot use as they are, kept beside their place instead
// of lost: "<file>.corrupt", then "<file>.corrupt.1" and on, never replacing an earlier one.
class AsideFile {
public:
    static std::string FreePath(const std::string& path);

    // Keeps the file's content as it is now under a free aside path, also once the file is
    // replaced; the aside path, or empty with `failure` set.
    static std::string KeepCopy(const std::string& path, std::error_code& failure);
};

}  // namespace tessera
