#include "app/program/QuitSignals.h"

#include <gtest/gtest.h>

#include <csignal>

#include "engine/runtime/Application.h"

namespace tessera {
namespace {

// Both signals only raise the flag; the quit request follows on the next forwarded frame.
TEST(QuitSignalsTest, ATerminationSignalBecomesAQuitRequest) {
    Application::Reset();
    QuitSignals::Install();
    QuitSignals::ForwardToApplication();
    EXPECT_FALSE(Application::IsQuitRequested());

    std::raise(SIGTERM);
    EXPECT_TRUE(QuitSignals::Received());
    EXPECT_FALSE(Application::IsQuitRequested());
    QuitSignals::ForwardToApplication();
    EXPECT_TRUE(Application::IsQuitRequested());

    std::raise(SIGINT);
    Application::Reset();
}

}  // namespace
}  // namespace tessera
