#include "engine/native/DefaultOpener.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <system_error>
#include <thread>

#include "engine/runtime/Log.h"

extern char** environ;

namespace tessera {

namespace {
// A thread of its own waits for the opener, so it is collected as soon as it ends instead of
// lingering as a zombie, the frame never waits for it, and no other child is touched.
void ReapWhenDone(pid_t child) {
    try {
        std::thread([child] {
            while (waitpid(child, nullptr, 0) == -1 && errno == EINTR) {
            }
        }).detach();
    } catch (const std::system_error& failure) {
        Log::Warning(std::string("[NativePlugin] ") + DefaultOpener::Program +
                     " is left unreaped: " + failure.what());
    }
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
    pid_t child = 0;
    const int failed = posix_spawnp(&child, Program, nullptr, nullptr, argv, environ);
    if (failed != 0) {
        Log::Error(std::string("[NativePlugin] Could not start ") + Program + ": " +
                   std::strerror(failed));
        return false;
    }
    ReapWhenDone(child);
    return true;
}

}  // namespace tessera
