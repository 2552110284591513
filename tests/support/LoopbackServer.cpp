/*
 * Runs the server on a thread of its own, and on destruction frees stalled handlers before
 * stopping and joining.
 */
#include "LoopbackServer.h"

#include <chrono>

namespace tessera::testing {

LoopbackServer::~LoopbackServer() {
    {
        // Setting the flag under the lock keeps a handler that has just tested it from missing the
        // notification.
        std::lock_guard lock(stallLock_);
        stopping_ = true;
    }
    stallEnded_.notify_all();
    server.stop();
    if (thread_.joinable()) {
        thread_.join();
    }
}

void LoopbackServer::Start() {
    port_ = server.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server.listen_after_bind(); });
    // Returns once the server runs, so a request can follow Start() at once.
    while (!server.is_running()) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

std::string LoopbackServer::Url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
}

void LoopbackServer::AddStalledRoute(const std::string& path) {
    server.Get(path, [this](const httplib::Request&, httplib::Response& response) {
        std::unique_lock lock(stallLock_);
        stallEnded_.wait(lock, [this] { return stopping_; });
        response.set_content("late", "text/plain");
    });
}

}  // namespace tessera::testing
