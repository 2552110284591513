#include "engine/runtime/FileReader.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>

namespace tessera {

namespace {
constexpr std::size_t kChunkBytes = 64 * 1024;

// Closes the descriptor on every way out.
class OpenFile {
public:
    explicit OpenFile(const std::filesystem::path& file)
        // Non-blocking so that opening a named pipe cannot hang; it is refused just after.
        : descriptor_(::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK)) {}
    OpenFile(const OpenFile&) = delete;
    OpenFile& operator=(const OpenFile&) = delete;
    ~OpenFile() {
        if (descriptor_ >= 0) {
            ::close(descriptor_);
        }
    }
    int Descriptor() const { return descriptor_; }

private:
    int descriptor_;
};

std::string TooLarge(const std::filesystem::path& file, std::size_t maxBytes) {
    return file.string() + " is larger than the limit of " + std::to_string(maxBytes) + " bytes";
}

bool ReadChunks(int descriptor, const std::filesystem::path& file, std::size_t maxBytes,
                std::string& content, std::string& error) {
    std::array<char, kChunkBytes> buffer;
    while (true) {
        const ssize_t count = ::read(descriptor, buffer.data(), buffer.size());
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
    const OpenFile open(file);
    if (open.Descriptor() < 0) {
        error = "Cannot open " + file.string() + ": " + std::strerror(errno);
        return std::nullopt;
    }
    struct stat status {};
    if (::fstat(open.Descriptor(), &status) != 0) {
        error = "Cannot read " + file.string() + ": " + std::strerror(errno);
        return std::nullopt;
    }
    if (S_ISDIR(status.st_mode)) {
        error = file.string() + " is a directory, not a file";
        return std::nullopt;
    }
    if (!S_ISREG(status.st_mode)) {
        error = file.string() + " is not a regular file";
        return std::nullopt;
    }
    if (static_cast<std::uintmax_t>(status.st_size) > maxBytes) {
        error = TooLarge(file, maxBytes);
        return std::nullopt;
    }
    std::string content;
    content.reserve(static_cast<std::size_t>(status.st_size));
    if (!ReadChunks(open.Descriptor(), file, maxBytes, content, error)) {
        return std::nullopt;
    }
    return content;
}

}  // namespace tessera
