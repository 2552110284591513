#pragma once

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace tessera::testing {

// A program run beside the test, its stdout and stderr going to one file.
class ChildProcess {
public:
    // Empty when the program could not be started.
    static std::optional<ChildProcess> Start(const std::vector<std::string>& arguments,
                                             const std::filesystem::path& output);

    // The exit code, or -1 when the program ended by a signal; waits for it.
    int Wait();
    // True once the program has ended, without waiting.
    bool HasEnded();
    // Ends the program at once, the way a phone's system or a power cut does, and reaps it;
    // false when it had already ended by itself.
    bool KillNow();
    // Asks the program to quit, as the desktop does when the session ends.
    void AskToQuit();
    // Waits up to that long for a line of output that starts with `line`; false when the
    // program ended or the time ran out first.
    bool WaitForLine(const std::string& line, std::chrono::milliseconds longest);

    std::string Output() const;

private:
    ChildProcess(pid_t pid, std::filesystem::path output) : pid_(pid), output_(std::move(output)) {}

    pid_t pid_;
    std::filesystem::path output_;
    std::optional<int> status_;
};

}  // namespace tessera::testing
