#include "engine/runtime/DataFolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>
#include <utility>

namespace tessera {

namespace {
constexpr int kOpenFlags = O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC;

// Non-blocking and without following a link, so that a pipe or a planted link in its place can
// neither hang the start nor have a file made elsewhere. A lock file left in a folder that has
// since turned read-only still locks: flock needs no write access.
int OpenLockFile(const std::filesystem::path& file) {
    const int descriptor = ::open(file.c_str(), O_RDWR | O_CREAT | kOpenFlags, 0600);
    if (descriptor >= 0 || (errno != EACCES && errno != EROFS)) {
        return descriptor;
    }
    return ::open(file.c_str(), O_RDONLY | kOpenFlags);
}
}  // namespace

DataFolderLock DataFolderLock::Acquire(const std::filesystem::path& dataFolder) {
    const std::filesystem::path file = dataFolder / FileName;
    const std::string cannot = "Cannot lock " + file.string() + ": ";
    std::error_code made;
    std::filesystem::create_directories(dataFolder, made);
    const int descriptor = OpenLockFile(file);
    if (descriptor < 0) {
        return DataFolderLock(-1, State::Unavailable, cannot + std::strerror(errno));
    }
    struct stat status {};
    if (::fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode)) {
        ::close(descriptor);
        return DataFolderLock(-1, State::Unavailable, cannot + "it is not a regular file");
    }
    if (::flock(descriptor, LOCK_EX | LOCK_NB) != 0) {
        const int error = errno;
        ::close(descriptor);
        if (error == EWOULDBLOCK) {
            return DataFolderLock(
                -1, State::HeldElsewhere,
                "Tessera is already running with the data folder " + dataFolder.string());
        }
        return DataFolderLock(-1, State::Unavailable, cannot + std::strerror(error));
    }
    return DataFolderLock(descriptor, State::Held, {});
}

DataFolderLock::DataFolderLock(DataFolderLock&& other) noexcept
    : descriptor_(std::exchange(other.descriptor_, -1)),
      state_(other.state_),
      reason_(std::move(other.reason_)) {}

DataFolderLock& DataFolderLock::operator=(DataFolderLock&& other) noexcept {
    if (this != &other) {
        if (descriptor_ >= 0) {
            ::close(descriptor_);
        }
        descriptor_ = std::exchange(other.descriptor_, -1);
        state_ = other.state_;
        reason_ = std::move(other.reason_);
    }
    return *this;
}

DataFolderLock::~DataFolderLock() {
    if (descriptor_ >= 0) {
        ::close(descriptor_);
    }
}

}  // namespace tessera
