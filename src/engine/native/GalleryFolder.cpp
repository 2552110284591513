#include "engine/native/GalleryFolder.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <iterator>
#include <vector>

#include "engine/runtime/Log.h"
#include "engine/runtime/PicturesFolder.h"

namespace tessera {

namespace {
constexpr std::size_t kMaxNameLength = 64;
constexpr int kMaxNameTries = 1000;
const char* const kFallbackName = "picture";

void LogFailure(const std::string& what, const std::filesystem::path& file) {
    Log::Error("[NativePlugin] " + what + " " + file.string() + ": " + std::strerror(errno));
}

std::optional<std::vector<char>> ReadAll(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) {
        return std::nullopt;
    }
    return bytes;
}

bool WriteAndSync(int fd, const std::vector<char>& bytes) {
    std::size_t written = 0;
    while (written < bytes.size()) {
        const ssize_t step = ::write(fd, bytes.data() + written, bytes.size() - written);
        if (step < 0 && errno == EINTR) {
            continue;
        }
        if (step <= 0) {
            return false;
        }
        written += static_cast<std::size_t>(step);
    }
    return ::fsync(fd) == 0;
}

std::string WithTry(const std::string& fileName, int attempt) {
    if (attempt == 0) {
        return fileName;
    }
    const std::filesystem::path name(fileName);
    return name.stem().string() + "-" + std::to_string(attempt + 1) + name.extension().string();
}

// Gives the finished temporary file a name of its own. A hard link fails instead of replacing
// a file that has the name already, so an earlier picture is never overwritten.
std::optional<std::filesystem::path> LinkUnderFreeName(const std::filesystem::path& temp,
                                                       const std::filesystem::path& folder,
                                                       const std::string& fileName) {
    for (int attempt = 0; attempt < kMaxNameTries; ++attempt) {
        const std::filesystem::path target = folder / WithTry(fileName, attempt);
        if (::link(temp.c_str(), target.c_str()) == 0) {
            return target;
        }
        if (errno != EEXIST) {
            LogFailure("Could not name the saved picture", target);
            return std::nullopt;
        }
    }
    Log::Error("[NativePlugin] No free name for " + fileName + " in " + folder.string());
    return std::nullopt;
}

void SyncFolder(const std::filesystem::path& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}
}  // namespace

std::optional<std::filesystem::path> GalleryFolder::Path() {
    if (auto pictures = PicturesFolder::Path()) {
        return *pictures / FolderName;
    }
    return std::nullopt;
}

bool GalleryFolder::IsWritable() {
    const auto folder = Path();
    if (!folder) {
        return false;
    }
    std::error_code error;
    std::filesystem::create_directories(*folder, error);
    return std::filesystem::is_directory(*folder, error) && ::access(folder->c_str(), W_OK) == 0;
}

std::string GalleryFolder::FileName(const std::string& pictureName, UtcTime time) {
    std::string stem;
    for (char c : pictureName) {
        const bool kept = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                          (c >= '0' && c <= '9') || c == '-' || c == '_';
        if (kept && stem.size() < kMaxNameLength) {
            stem += c;
        }
    }
    // A name of dashes alone would read as an option to tools that list the folder.
    if (stem.empty() || stem.front() == '-') {
        stem = kFallbackName + (stem.empty() ? "" : "_" + stem);
    }
    const std::time_t seconds = UtcClock::to_time_t(time);
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char date[32];
    std::strftime(date, sizeof date, "%Y-%m-%d_%H-%M-%S", &utc);
    return stem + "_" + date + ".png";
}

std::optional<std::filesystem::path> GalleryFolder::SaveCopy(const std::filesystem::path& image,
                                                             const std::string& pictureName,
                                                             UtcTime time) {
    const auto folder = Path();
    if (!folder || !IsWritable()) {
        Log::Error("[NativePlugin] The pictures folder cannot be written");
        return std::nullopt;
    }
    const auto bytes = ReadAll(image);
    if (!bytes) {
        LogFailure("Could not read the image", image);
        return std::nullopt;
    }
    const std::string fileName = FileName(pictureName, time);
    const std::filesystem::path temp =
        *folder / ("." + fileName + ".part-" + std::to_string(::getpid()));
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        LogFailure("Could not write", temp);
        return std::nullopt;
    }
    const bool complete = WriteAndSync(fd, *bytes);
    const bool closed = ::close(fd) == 0;
    std::optional<std::filesystem::path> saved;
    if (complete && closed) {
        saved = LinkUnderFreeName(temp, *folder, fileName);
    } else {
        LogFailure("Could not write", temp);
    }
    ::unlink(temp.c_str());
    if (saved) {
        SyncFolder(*folder);
    }
    return saved;
}

}  // namespace tessera
