#include "engine/runtime/FileWriter.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/types.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <optional>
#include <system_error>

#include "engine/runtime/Application.h"

namespace tessera {

namespace {
constexpr const char* kTemporarySuffix = ".tmp";
// A free name is found at the first try unless a dead process with this one's id left files.
constexpr int kTemporaryTries = 100;

std::atomic<unsigned> temporaryCount{0};

FileWriteResult Failed(const std::string& what, const std::filesystem::path& path, int error) {
    return {.failure = what + " " + path.string() + ": " + std::strerror(error),
            .diskFull = error == ENOSPC || error == EDQUOT};
}

// The process id in the name tells which process a leftover belongs to.
std::filesystem::path TemporaryName(const std::filesystem::path& folder, const std::string& name) {
    return folder / (name + "." + std::to_string(::getpid()) + "." +
                     std::to_string(temporaryCount.fetch_add(1)) + kTemporarySuffix);
}

class Descriptor {
public:
    explicit Descriptor(int descriptor) : descriptor_(descriptor) {}
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    ~Descriptor() { Close(); }
    int Get() const { return descriptor_; }
    // The error of closing, which on some filesystems is where a full disk shows; 0 when none.
    int Close() {
        const int result = descriptor_ >= 0 && ::close(descriptor_) != 0 ? errno : 0;
        descriptor_ = -1;
        return result;
    }

private:
    int descriptor_;
};

int WriteAll(int descriptor, std::span<const std::uint8_t> bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(descriptor, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written < 0) {
            return errno;
        }
        bytes = bytes.subspan(static_cast<std::size_t>(written));
    }
    return 0;
}

void SyncFolder(const std::filesystem::path& folder) {
    const Descriptor descriptor(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (descriptor.Get() >= 0) {
        ::fsync(descriptor.Get());
    }
}

// Exclusive creation without following a link: whatever already has the name, a file of another
// process or a link planted to point elsewhere, is left alone and the next name is taken.
FileWriteResult WriteTemporary(const std::filesystem::path& folder, const std::string& name,
                               std::span<const std::uint8_t> bytes) {
    std::filesystem::path temporary;
    int descriptor = -1;
    for (int attempt = 0; attempt < kTemporaryTries && descriptor < 0; ++attempt) {
        temporary = TemporaryName(folder, name);
        descriptor =
            ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
        if (descriptor < 0 && errno != EEXIST) {
            break;
        }
    }
    if (descriptor < 0) {
        return Failed("Could not create", temporary, errno);
    }
    Descriptor file(descriptor);
    int error = WriteAll(file.Get(), bytes);
    if (error == 0 && ::fsync(file.Get()) != 0) {
        error = errno;
    }
    const int closeError = file.Close();
    if (error == 0) {
        error = closeError;
    }
    if (error != 0) {
        ::unlink(temporary.c_str());
        return Failed("Could not write", temporary, error);
    }
    return {.written = temporary};
}

std::optional<FileWriteResult> MakeFolder(const std::filesystem::path& folder) {
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error) {
        return Failed("Could not make the folder", folder, error.value());
    }
    return std::nullopt;
}

// Whether the name is one of ours, "<name>.<pid>.<count>.tmp", left by a process that is gone.
bool IsStaleTemporary(const std::string& name) {
    if (!name.ends_with(kTemporarySuffix)) {
        return false;
    }
    const std::string stem = name.substr(0, name.size() - std::strlen(kTemporarySuffix));
    const std::size_t countDot = stem.rfind('.');
    const std::size_t pidDot = countDot == std::string::npos || countDot == 0
                                   ? std::string::npos
                                   : stem.rfind('.', countDot - 1);
    if (pidDot == std::string::npos) {
        return false;
    }
    pid_t pid = 0;
    const char* first = stem.data() + pidDot + 1;
    const char* last = stem.data() + countDot;
    const auto [end, error] = std::from_chars(first, last, pid);
    if (error != std::errc{} || end != last || pid <= 0 || pid == ::getpid()) {
        return false;
    }
    return ::kill(pid, 0) != 0 && errno == ESRCH;
}
}  // namespace

FileWriteResult FileWriter::Replace(const std::filesystem::path& target,
                                    std::span<const std::uint8_t> bytes) {
    // A bare file name is one in the working folder.
    const std::filesystem::path folder =
        target.has_parent_path() ? target.parent_path() : std::filesystem::path(".");
    if (auto failed = MakeFolder(folder)) {
        return *failed;
    }
    FileWriteResult result = WriteTemporary(folder, target.filename().string(), bytes);
    if (!result.Written()) {
        return result;
    }
    // A rename replaces a link at the target itself, never the file it points to.
    if (::rename(result.written.c_str(), target.c_str()) != 0) {
        const int error = errno;
        ::unlink(result.written.c_str());
        return Failed("Could not replace", target, error);
    }
    SyncFolder(folder);
    Application::OnFileWritten()(target);
    return {.written = target};
}

FileWriteResult FileWriter::Replace(const std::filesystem::path& target, std::string_view text) {
    return Replace(target, {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()});
}

FileWriteResult FileWriter::CreateNew(const std::filesystem::path& folder,
                                      const std::vector<std::string>& names,
                                      std::span<const std::uint8_t> bytes) {
    if (names.empty()) {
        return {.failure = "No name to write under in " + folder.string()};
    }
    if (auto failed = MakeFolder(folder)) {
        return *failed;
    }
    const FileWriteResult temporary = WriteTemporary(folder, names.front(), bytes);
    if (!temporary.Written()) {
        return temporary;
    }
    // A hard link fails instead of replacing a file that has the name already.
    FileWriteResult result{.failure =
                               "No free name for " + names.front() + " in " + folder.string()};
    for (const std::string& name : names) {
        const std::filesystem::path target = folder / name;
        if (::link(temporary.written.c_str(), target.c_str()) == 0) {
            result = {.written = target};
            break;
        }
        if (errno != EEXIST) {
            result = Failed("Could not name", target, errno);
            break;
        }
    }
    ::unlink(temporary.written.c_str());
    if (result.Written()) {
        SyncFolder(folder);
        Application::OnFileWritten()(result.written);
    }
    return result;
}

void FileWriter::RemoveStaleTemporaries(const std::filesystem::path& folder) {
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        if (entry.is_regular_file(error) && IsStaleTemporary(entry.path().filename().string())) {
            std::filesystem::remove(entry.path(), error);
        }
    }
}

}  // namespace tessera
