#include "viewer/LoggedErrors.h"

namespace tessera::viewer {

LoggedErrors::LoggedErrors()
    : handler_(Delegate<void(LogType, const std::string&)>::Bind<&LoggedErrors::OnLine>(this)) {
    Log::OnMessage().Add(handler_);
}

LoggedErrors::~LoggedErrors() {
    Log::OnMessage().Remove(handler_);
}

void LoggedErrors::OnLine(LogType type, const std::string& message) {
    if (!first_ && (type == LogType::Error || type == LogType::Exception)) {
        first_ = message;
    }
}

}  // namespace tessera::viewer
