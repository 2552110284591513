#pragma once

#include <httplib.h>

#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

namespace tessera::testing {

// A plain-http server on 127.0.0.1 and a port of the system's choosing, started by the test that
// owns it. Handlers are added to `server` before Start().
class LoopbackServer {
public:
    LoopbackServer() = default;
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;
    ~LoopbackServer();

    void Start();
    std::string Url(const std::string& path) const;

    // A handler that holds its answer until the server stops, to make a client time out.
    void AddStalledRoute(const std::string& path);

    httplib::Server server;

private:
    int port_ = 0;
    std::thread thread_;
    std::mutex stallLock_;
    std::condition_variable stallEnded_;
    bool stopping_ = false;
};

}  // namespace tessera::testing
