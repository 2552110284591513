/*
 * Reads regular files through POSIX descriptors, either whole with a size limit or piece by piece
 * at given offsets. Both ways start with Open, which refuses anything but a regular file and
 * returns an Opened that owns the descriptor and closes it when it goes. Open and ReadAll explain
 * a failure in the error string, while ReadAt only returns false.
 */
#include "engine/runtime/FileReader.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <utility>

namespace tessera {

namespace {
constexpr std::size_t kChunkBytes = 64 * 1024;

std::string TooLarge(const std::filesystem::path& file, std::size_t maxBytes) {
    return file.string() + " is larger than the limit of " + std::to_string(maxBytes) + " bytes";
}

bool ReadChunks(int descriptor, const std::filesystem::path& file, std::size_t maxBytes,
                std::string& content, std::string& error) {
    std::array<char, kChunkBytes> buffer;
    while (true) {
        const ssize_t count = ::read(descriptor, buffer.data(), buffer.size());
        // A signal interrupted the call before any data came, so it is simply repeated.
        if (count < 0 && errno == EINTR) {
            continue;
        }
        if (count < 0) {
            error = "Cannot read " + file.string() + ": " + std::strerror(errno);
            return false;
        }
        if (count == 0) {
            return true;
        }
        // Checked again for each chunk because the file may grow after its size was taken; testing
        // before the append keeps content within maxBytes.
        if (content.size() + static_cast<std::size_t>(count) > maxBytes) {
            error = TooLarge(file, maxBytes);
            return false;
        }
        content.append(buffer.data(), static_cast<std::size_t>(count));
    }
}
}  // namespace

std::optional<std::string> FileReader::ReadAll(const std::filesystem::path& file,
                                               std::size_t maxBytes, std::string& error) {
    const std::optional<Opened> opened = Open(file, error);
    if (!opened) {
        return std::nullopt;
    }
    // Refuses a large file before memory is reserved for it. A file of exactly maxBytes passes.
    if (opened->Size() > maxBytes) {
        error = TooLarge(file, maxBytes);
        return std::nullopt;
    }
    std::string content;
    content.reserve(static_cast<std::size_t>(opened->Size()));
    if (!ReadChunks(opened->descriptor_, file, maxBytes, content, error)) {
        return std::nullopt;
    }
    return content;
}

std::optional<FileReader::Opened> FileReader::Open(const std::filesystem::path& file,
                                                   std::string& error) {
    // Non-blocking so that opening a named pipe cannot hang; it is refused just after.
    Opened opened(::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK), 0);
    if (opened.descriptor_ < 0) {
        error = "Cannot open " + file.string() + ": " + std::strerror(errno);
        return std::nullopt;
    }
    struct stat status {};
    // From here on the early returns close the descriptor through the destructor of opened.
    if (::fstat(opened.descriptor_, &status) != 0) {
        error = "Cannot read " + file.string() + ": " + std::strerror(errno);
        return std::nullopt;
    }
    // Opening a directory read-only succeeds, so it has to be refused here.
    if (S_ISDIR(status.st_mode)) {
        error = file.string() + " is a directory, not a file";
        return std::nullopt;
    }
    if (!S_ISREG(status.st_mode)) {
        error = file.string() + " is not a regular file";
        return std::nullopt;
    }
    opened.size_ = static_cast<std::uint64_t>(status.st_size);
    return opened;
}

// Leaves -1 in the source, so that only one of the two objects closes the descriptor.
FileReader::Opened::Opened(Opened&& other) noexcept
    : descriptor_(std::exchange(other.descriptor_, -1)), size_(other.size_) {}

FileReader::Opened::~Opened() {
    if (descriptor_ >= 0) {
        ::close(descriptor_);
    }
}

// Succeeds only when all of out is filled. In a 100-byte file, 20 bytes from offset 90 get 10 from
// the first pread and 0 from the next, so the result is false with half of out written. An empty
// out succeeds without a read.
bool FileReader::Opened::ReadAt(std::uint64_t at, std::span<std::uint8_t> out) const {
    while (!out.empty()) {
        const ssize_t count = ::pread(descriptor_, out.data(), out.size(), static_cast<off_t>(at));
        if (count < 0 && errno == EINTR) {
            continue;
        }
        if (count <= 0) {
            return false;
        }
        // pread may return fewer bytes than asked for, so the rest of the span and the offset move
        // on together.
        out = out.subspan(static_cast<std::size_t>(count));
        at += static_cast<std::uint64_t>(count);
    }
    return true;
}

}  // namespace tessera
