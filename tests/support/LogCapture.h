#pragma once

#include <string>
#include <vector>

#include "engine/runtime/Log.h"
#include "engine/runtime/Subscription.h"

namespace tessera::testing {

struct LoggedLine {
    LogType type;
    std::string message;
};

// Collects every log line while it lives, so tests can assert messages word for word.
class LogCapture {
public:
    LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<LoggedLine>& Lines() const { return lines_; }
    std::vector<std::string> Messages() const;
    std::vector<std::string> Messages(LogType type) const;
    bool Contains(const std::string& message) const;
    bool Contains(LogType type, const std::string& message) const;
    std::size_t Count(const std::string& message) const;
    void Clear() { lines_.clear(); }

private:
    void OnLine(LogType type, const std::string& message);

    std::vector<LoggedLine> lines_;
    // Last, so it goes first: no line arrives while the rest is torn down.
    Subscription listening_;
};

}  // namespace tessera::testing
