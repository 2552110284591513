#include "ads/AdsLog.h"

namespace tessera {

void AdsLog::SetSink(Sink sink) {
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

void AdsLog::Write(LogType type, const std::string& tag, const std::string& message) {
    if (sink_) {
        sink_(type, tag, message);
    }
}

}  // namespace tessera
