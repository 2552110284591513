/*
 * Checks where the application keeps its data and who receives a URL it opens, through static
 * functions that depend on the environment and on an installed opener.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/runtime/Application.h"

namespace tessera {
namespace {

TEST(ApplicationTest, DataPathPrefersFlagThenVariableThenXdg) {
    ::setenv("XDG_DATA_HOME", "/xdg", 1);
    ::unsetenv("TESSERA_DATA_DIR");
    EXPECT_EQ(Application::ResolvePersistentDataPath({}), "/xdg/tessera");
    ::setenv("TESSERA_DATA_DIR", "/env", 1);
    // The variable's value is used as it stands, whereas the XDG folder gets "tessera" appended.
    EXPECT_EQ(Application::ResolvePersistentDataPath({"game"}), "/env");
    // The variable is still set to /env, so the flag is seen to win.
    EXPECT_EQ(Application::ResolvePersistentDataPath({"game", "--data-dir", "/flag"}), "/flag");
    EXPECT_EQ(Application::ResolvePersistentDataPath({"game", "--data-dir=/eq"}), "/eq");
    ::unsetenv("TESSERA_DATA_DIR");
    ::unsetenv("XDG_DATA_HOME");
    ::setenv("HOME", "/home/player", 1);
    EXPECT_EQ(Application::ResolvePersistentDataPath({}), "/home/player/.local/share/tessera");
}

TEST(ApplicationTest, OpenUrlGoesToThePlatformOpener) {
    std::string opened;
    Application::SetUrlOpener([&](const std::string& url) { opened = url; });
    Application::OpenURL("https://example.org");
    EXPECT_EQ(opened, "https://example.org");
    // The opener refers to the local string, so it is removed before that string goes.
    Application::Reset();
}

}  // namespace
}  // namespace tessera
