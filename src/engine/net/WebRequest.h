#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <thread>

namespace tessera {

// One HTTP GET, run on a thread of its own. The caller keeps the request and polls IsDone() from
// the main thread; the answer is reported only from the frame after the transfer ended, so it
// never arrives inside the frame that sent it. Dropping the request aborts a running transfer.
class WebRequest {
public:
    enum class Result { InProgress, Success, NetworkError, HttpError, DataError };

    struct Limits {
        long connectTimeoutMs = 10000;
        long totalTimeoutMs = 20000;
        std::size_t maxBodyBytes = 1024 * 1024;
    };

    static std::shared_ptr<WebRequest> Get(std::string url, Limits limits);
    static std::shared_ptr<WebRequest> Get(std::string url) { return Get(std::move(url), {}); }

    // With it on (the headless platform turns it on), requests reach loopback addresses only and
    // ignore proxies, so tests and benchmarks never send traffic off the machine.
    static void SetLoopbackOnly(bool loopbackOnly);
    static bool IsLoopbackOnly();
    // Lets an https-only request use plain http, to loopback addresses only: test servers speak
    // plain http.
    static void SetPlainHttpAllowedOnLoopback(bool allowed);
    static bool IsPlainHttpAllowedOnLoopback();
    // Whether the URL's host is what a loopback-only run may reach: "localhost", or a loopback
    // address written out (127.0.0.0/8 in dotted decimal, [::1]).
    static bool NamesLoopbackHost(std::string_view url);

    WebRequest(const WebRequest&) = delete;
    WebRequest& operator=(const WebRequest&) = delete;
    ~WebRequest();

    const std::string& Url() const { return url_; }
    bool IsDone() const;
    // InProgress until IsDone(); then what the transfer came to.
    Result GetResult() const { return IsDone() ? result_ : Result::InProgress; }
    // The transfer's error text: why it failed to connect, the HTTP status line, or why the body
    // was refused. Empty on success. Meaningful once IsDone().
    const std::string& Error() const { return error_; }
    long ResponseCode() const { return responseCode_; }
    const std::string& Text() const { return body_; }

    // Must be set before Send(): only https is accepted (plain http too where the loopback test
    // exemption is on).
    void RequireHttps() { requireHttps_ = true; }
    void Send();

private:
    WebRequest(std::string url, Limits limits) : url_(std::move(url)), limits_(limits) {}

    // Runs on the request's thread; each platform's transfer backend has its own.
    void Transfer();
    friend struct WebRequestTransfer;

    std::string url_;
    Limits limits_;
    bool requireHttps_ = false;
    std::int64_t sentFrame_ = 0;
    std::thread thread_;
    std::atomic<bool> aborting_{false};
    // Written by the transfer thread before finished_ is set, read after it.
    std::atomic<bool> finished_{false};
    Result result_ = Result::InProgress;
    std::string error_;
    long responseCode_ = 0;
    std::string body_;
    bool bodyTooLarge_ = false;
};

}  // namespace tessera
