#pragma once

#include <exception>
#include <mutex>
#include <string>
#include <string_view>
#include <utility>

#include "engine/runtime/Callback.h"

namespace tessera {

enum class LogType { Info, Warning, Error, Exception, Debug };

// The listeners of every log line. Adding and removing take the lock the log holds while it tells
// them, so once Remove has returned no thread is still inside the removed listener.
class LogListeners {
public:
    using Handler = Delegate<void(LogType, const std::string&)>;

    void Add(Handler handler);
    bool Remove(const Handler& handler);
    LogListeners& operator+=(Handler handler) {
        Add(std::move(handler));
        return *this;
    }
    LogListeners& operator-=(const Handler& handler) {
        Remove(handler);
        return *this;
    }
    // Removed under the same lock when the result goes, from whichever thread drops it.
    [[nodiscard]] Subscription Subscribe(Handler handler);

private:
    friend class Log;

    // Re-entrant because a listener may log again, or remove itself.
    std::recursive_mutex mutex_;
    Callback<LogType, const std::string&> handlers_;
    LifeToken life_;
};

// The process-wide log. Every line also goes to every OnMessage listener, which is how the debug
// console shows it and how tests assert messages word for word.
class Log {
public:
    // Detail for developers, such as which sound a stand-in would have played.
    static void Debug(std::string_view message);
    static void Info(std::string_view message);
    static void Warning(std::string_view message);
    static void Error(std::string_view message);
    static void Exception(const std::exception& failure);

    static void Write(LogType type, std::string_view message);

    // Lines go to stderr unless muted; listeners are told either way.
    static void SetEcho(bool echo);

    static LogListeners& OnMessage();
};

std::string_view LogTypeName(LogType type);

}  // namespace tessera
