#include "ads/AdsLog.h"

#include <mutex>
#include <utility>

namespace tessera {

namespace {
std::mutex& SinkLock() {
    static std::mutex lock;
    return lock;
}
}  // namespace

void AdsLog::SetSink(Sink sink) {
    std::lock_guard lock(SinkLock());
    sink_ = std::move(sink);
}

void AdsLog::Log(const std::string& tag, const std::string& message) {
    Write(LogType::Info, tag, message);
}

void AdsLog::LogWarning(const std::string& tag, const std::string& message) {
    Write(LogType::Warning, tag, message);
}

void AdsLog::LogError(const std::string& tag, const std::string& message) {
    Write(LogType::Error, tag, message);
}

// The sink is called outside the lock, on a copy: it may be swapped meanwhile, and the console
// it leads to checks for itself whether it is still there.
void AdsLog::Write(LogType type, const std::string& tag, const std::string& message) {
    Sink sink;
    {
        std::lock_guard lock(SinkLock());
        sink = sink_;
    }
    if (sink) {
        sink(type, tag, message);
    }
}

}  // namespace tessera
