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
DataFolderLock::State Unavailable(std::string& reason, const std::filesystem::path& file,
                                  const std::string& why) {
    reason = "Cannot lock " + file.string() + ": " + why;
    return DataFolderLock::State::Unavailable;
}
}  // namespace

DataFolderLock DataFolderLock::Acquire(const std::filesystem::path& dataFolder) {
    const std::filesystem::path file = dataFolder / FileName;
    std::string reason;
    std::error_code made;
    std::filesystem::create_directories(dataFolder, made);
    // Non-blocking and without following a link, so that a pipe or a planted link in its place
    // can neither hang the start nor have a file elsewhere created.
    const int descriptor =
        ::open(file.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0600);
    if (descriptor < 0) {
        const State state = Unavailable(reason, file, std::strerror(errno));
        return DataFolderLock(-1, state, reason);
    }
    struct stat status {};
    if (::fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode)) {
        ::close(descriptor);
        const State state = Unavailable(reason, file, "it is not a regular file");
        return DataFolderLock(-1, state, reason);
    }
    if (::flock(descriptor, LOCK_EX | LOCK_NB) != 0) {
        const int error = errno;
        ::close(descriptor);
        if (error == EWOULDBLOCK) {
            return DataFolderLock(
                -1, State::HeldElsewhere,
                "Tessera is already running with the data folder " + dataFolder.string());
        }
        const State state = Unavailable(reason, file, std::strerror(error));
        return DataFolderLock(-1, state, reason);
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
