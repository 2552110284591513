#include "engine/runtime/Log.h"

#include <atomic>
#include <cstdio>

namespace tessera {

namespace {
std::atomic<bool> echoLines{true};
}

void Log::Debug(std::string_view message) {
    Write(LogType::Debug, message);
}
void Log::Info(std::string_view message) {
    Write(LogType::Info, message);
}
void Log::Warning(std::string_view message) {
    Write(LogType::Warning, message);
}
void Log::Error(std::string_view message) {
    Write(LogType::Error, message);
}
void Log::Exception(const std::exception& failure) {
    Write(LogType::Exception, failure.what());
}

void Log::Write(LogType type, std::string_view message) {
    // Held across the listeners so lines from several threads arrive whole and in order; the
    // lock is re-entrant because a listener may log again.
    std::lock_guard lock(Mutex());
    std::string line(message);
    if (echoLines) {
        std::fprintf(stderr, "%.*s: %s\n", static_cast<int>(LogTypeName(type).size()),
                     LogTypeName(type).data(), line.c_str());
    }
    OnMessage()(type, line);
}

void Log::SetEcho(bool echo) {
    echoLines = echo;
}

Callback<LogType, const std::string&>& Log::OnMessage() {
    static Callback<LogType, const std::string&> listeners;
    return listeners;
}

std::recursive_mutex& Log::Mutex() {
    static std::recursive_mutex mutex;
    return mutex;
}

std::string_view LogTypeName(LogType type) {
    switch (type) {
        case LogType::Info:
            return "info";
        case LogType::Warning:
            return "warning";
        case LogType::Error:
            return "error";
        case LogType::Exception:
            return "exception";
        case LogType::Debug:
            return "debug";
    }
    return "log";
}

}  // namespace tessera
