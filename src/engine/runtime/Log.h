#pragma once

#include <exception>
#include <mutex>
#include <string>
#include <string_view>

#include "engine/runtime/Callback.h"

namespace tessera {

enum class LogType { Info, Warning, Error, Exception, Debug };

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

    static Callback<LogType, const std::string&>& OnMessage();

private:
    static std::recursive_mutex& Mutex();
};

std::string_view LogTypeName(LogType type);

}  // namespace tessera
