#pragma once

#include <optional>
#include <string>

#include "engine/runtime/Log.h"
#include "engine/runtime/Subscription.h"

namespace tessera::viewer {

// Remembers the first error logged while it lives. The engine reports a render target the GPU
// refused, or a draw without one, only in the log; a program that must not call such a run a
// success watches the log for it.
class LoggedErrors {
public:
    LoggedErrors();
    LoggedErrors(const LoggedErrors&) = delete;
    LoggedErrors& operator=(const LoggedErrors&) = delete;

    const std::optional<std::string>& First() const { return first_; }

private:
    void OnLine(LogType type, const std::string& message);

    std::optional<std::string> first_;
    // Last, so it goes first: no line arrives while the rest is torn down.
    Subscription listening_;
};

}  // namespace tessera::viewer
