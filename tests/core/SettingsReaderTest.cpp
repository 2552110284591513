/*
 * Checks that a settings reader stores numbers within a float's range, and otherwise leaves the
 * field alone and logs a warning that names the setting and its file.
 */
#include "core/SettingsReader.h"

#include <gtest/gtest.h>

#include "support/LogCapture.h"

namespace tessera {
namespace {

// Converting a number past what a float holds is undefined; such a value keeps the default.
TEST(SettingsReaderTest, NumbersAFloatCannotHoldKeepTheDefault) {
    // A read of 1.0f, the field's starting value, also means that a warning is expected, so an
    // accepted number must differ from 1. The largest float is about 3.4e38, which puts -1e39 out
    // of range, while 18446744073709551615 fits and merely rounds.
    const struct {
        const char* json;
        float read;
    } cases[] = {
        {R"({"scale": 1e300})", 1.0f},
        {R"({"scale": -1e39})", 1.0f},
        {R"({"scale": 18446744073709551615})", 18446744073709551615.0f},
        {R"({"scale": -0.5})", -0.5f},
        {R"({"scale": 3})", 3.0f},
    };
    for (const auto& c : cases) {
        const nlohmann::json object = nlohmann::json::parse(c.json);
        testing::LogCapture log;
        float scale = 1.0f;
        SettingsReader(object, "settings/Test").Read("scale", scale);
        EXPECT_EQ(scale, c.read) << c.json;
        EXPECT_EQ(log.Contains(LogType::Warning,
                               "The setting \"scale\" in settings/Test should be "
                               "a number; keeping its default"),
                  c.read == 1.0f)
            << c.json;
    }
}

}  // namespace
}  // namespace tessera
