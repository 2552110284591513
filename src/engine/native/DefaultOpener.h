#pragma once

#include <filesystem>

namespace tessera {

// Hands a file to the desktop's default opener ("xdg-open"). The opener is started directly with
// the file as its only argument, never through a shell, so no character of a path can turn into
// a command.
class DefaultOpener {
public:
    static constexpr const char* Program = "xdg-open";

    // Whether the opener started; it runs on by itself and is reaped as soon as it ends.
    static bool Open(const std::filesystem::path& file);
};

}  // namespace tessera
