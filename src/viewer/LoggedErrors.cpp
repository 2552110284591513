/*
 * Subscribes to the log on construction and keeps the text of the first error or exception line,
 * ignoring later ones.
 */
#include "viewer/LoggedErrors.h"

namespace tessera::viewer {

LoggedErrors::LoggedErrors()
    : listening_(Log::OnMessage().Subscribe(
          Delegate<void(LogType, const std::string&)>::Bind<&LoggedErrors::OnLine>(this))) {}

void LoggedErrors::OnLine(LogType type, const std::string& message) {
    if (!first_ && (type == LogType::Error || type == LogType::Exception)) {
        first_ = message;
    }
}

}  // namespace tessera::viewer
