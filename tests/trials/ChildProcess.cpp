/*
 * Starts a program with posix_spawn, sends its output to a file and follows it through waitpid. A
 * child can be reaped just once, so Wait and HasEnded both keep the raw status in status_, and the
 * methods that signal the child ask HasEnded first.
 */
#include "ChildProcess.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <sstream>
#include <thread>

extern char** environ;

namespace tessera::testing {

std::optional<ChildProcess> ChildProcess::Start(const std::vector<std::string>& arguments,
                                                const std::filesystem::path& output) {
    // argv points into these copies, so words must stay alive and unchanged until the spawn.
    std::vector<std::string> words = arguments;
    std::vector<char*> argv;
    for (std::string& word : words) {
        argv.push_back(word.data());
    }
    argv.push_back(nullptr);
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, STDOUT_FILENO, output.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC | O_APPEND, 0644);
    posix_spawn_file_actions_adddup2(&files, STDOUT_FILENO, STDERR_FILENO);
    pid_t pid = 0;
    // argv[0] is taken as a path, with no PATH search, so arguments must not be empty.
    const int failed = posix_spawn(&pid, argv[0], &files, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&files);
    if (failed) {
        return std::nullopt;
    }
    return ChildProcess(pid, output);
}

int ChildProcess::Wait() {
    if (!status_) {
        int status = 0;
        waitpid(pid_, &status, 0);
        status_ = status;
    }
    // An exit with code 1 gives 1; an end by SIGKILL gives -1.
    return WIFEXITED(*status_) ? WEXITSTATUS(*status_) : -1;
}

bool ChildProcess::HasEnded() {
    if (status_) {
        return true;
    }
    int status = 0;
    if (waitpid(pid_, &status, WNOHANG) == pid_) {
        status_ = status;
    }
    return status_.has_value();
}

bool ChildProcess::KillNow() {
    if (HasEnded()) {
        return false;
    }
    // An unreaped child keeps its pid, so the signal cannot reach an unrelated process.
    kill(pid_, SIGKILL);
    Wait();
    return true;
}

void ChildProcess::AskToQuit() {
    if (!HasEnded()) {
        kill(pid_, SIGTERM);
    }
}

bool ChildProcess::WaitForLine(const std::string& line, std::chrono::milliseconds longest) {
    const auto deadline = std::chrono::steady_clock::now() + longest;
    while (std::chrono::steady_clock::now() < deadline && !HasEnded()) {
        // The whole file is read again on each pass, so a line written before the call counts too.
        std::istringstream lines(Output());
        for (std::string each; std::getline(lines, each);) {
            if (each.starts_with(line)) {
                return true;
            }
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return false;
}

std::string ChildProcess::Output() const {
    std::ifstream in(output_, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace tessera::testing
