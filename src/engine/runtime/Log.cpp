/*
 * Sends each message to stderr, unless muted, and to the registered listeners. The functions named
 * for a level only choose the type; Write does the work under the listeners' lock, which Add and
 * Remove take too.
 */
#include "engine/runtime/Log.h"

#include <atomic>
#include <cstdio>
#include <utility>

namespace tessera {

namespace {
// Atomic because SetEcho changes it without taking the listeners' lock.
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
    LogListeners& listeners = OnMessage();
    // Held across the listeners so lines from several threads arrive whole and in order.
    std::lock_guard lock(listeners.mutex_);
    // A view need not end in a null character, which the %s below relies on; the listeners also
    // take a std::string.
    std::string line(message);
    if (echoLines) {
        std::fprintf(stderr, "%.*s: %s\n", static_cast<int>(LogTypeName(type).size()),
                     LogTypeName(type).data(), line.c_str());
    }
    listeners.handlers_(type, line);
}

void Log::SetEcho(bool echo) {
    echoLines = echo;
}

LogListeners& Log::OnMessage() {
    // Built on first use, so code that logs during static initialisation finds it ready.
    static LogListeners listeners;
    return listeners;
}

void LogListeners::Add(Handler handler) {
    std::lock_guard lock(mutex_);
    handlers_.Add(std::move(handler));
}

bool LogListeners::Remove(const Handler& handler) {
    std::lock_guard lock(mutex_);
    return handlers_.Remove(handler);
}

Subscription LogListeners::Subscribe(Handler handler) {
    // Remove finds a handler by comparing, so a copy is kept before Add takes the original.
    Handler registered = handler;
    Add(std::move(handler));
    return {life_.Watch(),
            [this, registered = std::move(registered)] { return Remove(registered); }};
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
