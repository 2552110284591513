/*
 * Replaces the ads log's sink for the length of a test and stores each line, so that tests can
 * compare exact texts, their order and their number.
 */
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "ads/AdsLog.h"

namespace tessera::testing {

// Stands in for the debug console while it lives: keeps the ads' lines as "[tag] message".
class AdsLogCapture {
public:
    AdsLogCapture() {
        // The sink holds a pointer to this object, which is why the class cannot be copied.
        AdsLog::SetSink([this](LogType type, const std::string& tag, const std::string& message) {
            lines.push_back({type, "[" + tag + "] " + message});
        });
    }
    // An empty sink removes that pointer before the lines go away. It does not bring back a sink
    // set earlier, so captures should not overlap.
    ~AdsLogCapture() { AdsLog::SetSink({}); }
    AdsLogCapture(const AdsLogCapture&) = delete;
    AdsLogCapture& operator=(const AdsLogCapture&) = delete;

    struct Line {
        LogType type;
        std::string text;
    };

    // Matches the whole line, tag included, not a part of it.
    bool Contains(LogType type, const std::string& text) const {
        return std::any_of(lines.begin(), lines.end(), [&](const Line& line) {
            return line.type == type && line.text == text;
        });
    }
    bool Contains(const std::string& text) const { return Count(text) > 0; }
    std::size_t Count(const std::string& text) const {
        return std::count_if(lines.begin(), lines.end(),
                             [&](const Line& line) { return line.text == text; });
    }
    std::vector<std::string> Texts() const {
        std::vector<std::string> texts;
        for (const Line& line : lines) {
            texts.push_back(line.text);
        }
        return texts;
    }

    std::vector<Line> lines;
};

}  // namespace tessera::testing
