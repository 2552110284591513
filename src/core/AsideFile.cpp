#include "core/AsideFile.h"

#include <filesystem>

namespace tessera {

std::string AsideFile::FreePath(const std::string& path) {
    std::string aside = path + ".corrupt";
    std::error_code ignored;
    for (int suffix = 1; std::filesystem::exists(aside, ignored); ++suffix) {
        aside = path + ".corrupt." + std::to_string(suffix);
    }
    return aside;
}

std::string AsideFile::KeepCopy(const std::string& path, std::error_code& failure) {
    // A second name for the file: the game replaces files by renaming a new one over them, which
    // leaves this name with the old content, and nothing has to be written. Copied where the
    // file system has no second names.
    const std::string aside = FreePath(path);
    std::filesystem::create_hard_link(path, aside, failure);
    if (failure) {
        failure.clear();
        std::filesystem::copy_file(path, aside, failure);
    }
    return failure ? std::string() : aside;
}

}  // namespace tessera
