/*
 * Appends each line the log's message event delivers to one vector, in arrival order, and answers
 * queries by scanning it. Text is compared whole, so a fragment of a message does not match.
 */
#include "support/LogCapture.h"

#include <algorithm>

namespace tessera::testing {

// The delegate holds this object's address, so the capture has to stay in place while it is
// subscribed.
LogCapture::LogCapture()
    : listening_(Log::OnMessage().Subscribe(
          Delegate<void(LogType, const std::string&)>::Bind<&LogCapture::OnLine>(this))) {}

void LogCapture::OnLine(LogType type, const std::string& message) {
    lines_.push_back({type, message});
}

std::vector<std::string> LogCapture::Messages() const {
    std::vector<std::string> messages;
    for (const auto& line : lines_) {
        messages.push_back(line.message);
    }
    return messages;
}

std::vector<std::string> LogCapture::Messages(LogType type) const {
    std::vector<std::string> messages;
    for (const auto& line : lines_) {
        if (line.type == type) {
            messages.push_back(line.message);
        }
    }
    return messages;
}

bool LogCapture::Contains(const std::string& message) const {
    return Count(message) > 0;
}

bool LogCapture::Contains(LogType type, const std::string& message) const {
    // Type and text must match on the same line; a warning "a" does not answer for an error "a".
    return std::any_of(lines_.begin(), lines_.end(), [&](const LoggedLine& line) {
        return line.type == type && line.message == message;
    });
}

std::size_t LogCapture::Count(const std::string& message) const {
    return static_cast<std::size_t>(
        std::count_if(lines_.begin(), lines_.end(),
                      [&](const LoggedLine& line) { return line.message == message; }));
}

}  // namespace tessera::testing
