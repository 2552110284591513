#pragma once

#include <string>

#include "engine/runtime/Callback.h"
#include "engine/runtime/Log.h"

namespace tessera {

// Where the ads code writes its tagged lines. The lines reach nobody until a sink is set: the
// debug console sets one while debugging is enabled, so ads stay silent in a normal run.
class AdsLog {
public:
    using Sink = Delegate<void(LogType type, const std::string& tag, const std::string& message)>;

    static void SetSink(Sink sink);

    static void Log(const std::string& tag, const std::string& message);
    static void LogWarning(const std::string& tag, const std::string& message);
    static void LogError(const std::string& tag, const std::string& message);

private:
    static void Write(LogType type, const std::string& tag, const std::string& message);
    static inline Sink sink_;
};

}  // namespace tessera
