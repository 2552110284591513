#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

namespace tessera {

// The player's pictures folder as the desktop names it: `$XDG_PICTURES_DIR`, else the
// XDG_PICTURES_DIR line of user-dirs.dirs (where desktops keep a translated name such as
// ~/Bilder), else ~/Pictures. Only absolute paths count; the folder need not exist yet.
class PicturesFolder {
public:
    static std::optional<std::filesystem::path> Path();
    // The folder a user-dirs.dirs text names: "$HOME/..." or an absolute path, in double quotes.
    static std::optional<std::filesystem::path> FromUserDirs(std::string_view text,
                                                             const std::filesystem::path& home);
};

}  // namespace tessera
