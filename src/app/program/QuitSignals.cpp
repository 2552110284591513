/*
 * Turns a termination signal into a flag that the frame loop polls. Nothing clears the flag, so
 * Received() stays true, and ForwardToApplication() asks to quit only while no request is standing
 * yet.
 */
#include "app/program/QuitSignals.h"

#include <signal.h>

#include <csignal>

#include "engine/runtime/Application.h"

namespace tessera {

namespace {
volatile std::sig_atomic_t received = 0;

extern "C" void OnQuitSignal(int /*signal*/) {
    received = 1;
}
}  // namespace

void QuitSignals::Install() {
    struct sigaction action {};
    action.sa_handler = OnQuitSignal;
    sigemptyset(&action.sa_mask);
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGINT, &action, nullptr);
}

bool QuitSignals::Received() {
    return received != 0;
}

void QuitSignals::ForwardToApplication() {
    if (Received() && !Application::IsQuitRequested()) {
        Application::Quit();
    }
}

}  // namespace tessera
