#include "engine/native/DefaultOpener.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstring>
#include <mutex>
#include <string>
#include <vector>

#include "engine/runtime/Log.h"

extern char** environ;

namespace tessera {

namespace {
std::mutex& ChildrenLock() {
    static std::mutex lock;
    return lock;
}

std::vector<pid_t>& Children() {
    static std::vector<pid_t> children;
    return children;
}

// Openers that have finished are collected, so a long session leaves no zombie processes.
void ReapFinished() {
    std::erase_if(Children(), [](pid_t child) { return waitpid(child, nullptr, WNOHANG) != 0; });
}
}  // namespace

bool DefaultOpener::Open(const std::filesystem::path& file) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(file, error)) {
        Log::Error("[NativePlugin] Nothing to open at " + file.string());
        return false;
    }
    // An absolute path never begins with '-', so the opener cannot read it as an option.
    std::string path = std::filesystem::absolute(file, error).string();
    std::string program = Program;
    char* argv[] = {program.data(), path.data(), nullptr};
    std::lock_guard guard(ChildrenLock());
    ReapFinished();
    pid_t child = 0;
    const int failed = posix_spawnp(&child, Program, nullptr, nullptr, argv, environ);
    if (failed != 0) {
        Log::Error(std::string("[NativePlugin] Could not start ") + Program + ": " +
                   std::strerror(failed));
        return false;
    }
    Children().push_back(child);
    return true;
}

}  // namespace tessera
