#pragma once

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

namespace tessera::testing {

// Puts the process in a time zone (a POSIX TZ text such as "UTC-14", which needs no zone files)
// and puts back the one it had when it goes.
class TimeZone {
public:
    explicit TimeZone(const std::string& zone) {
        if (const char* old = std::getenv("TZ")) {
            old_ = old;
        }
        Set(zone);
    }
    TimeZone(const TimeZone&) = delete;
    TimeZone& operator=(const TimeZone&) = delete;
    ~TimeZone() {
        if (old_) {
            ::setenv("TZ", old_->c_str(), 1);
        } else {
            ::unsetenv("TZ");
        }
        ::tzset();
    }

    static void Set(const std::string& zone) {
        ::setenv("TZ", zone.c_str(), 1);
        ::tzset();
    }

private:
    std::optional<std::string> old_;
};

}  // namespace tessera::testing
