#include "engine/net/WebRequest.h"

#include <arpa/inet.h>
#include <curl/curl.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <array>
#include <cstring>
#include <mutex>

#include "engine/runtime/Time.h"

namespace tessera {

namespace {

std::atomic<bool> loopbackOnly{false};
std::atomic<bool> plainHttpAllowedOnLoopback{false};

bool IsLoopbackAddress(const sockaddr* address) {
    if (address->sa_family == AF_INET) {
        const auto* ipv4 = reinterpret_cast<const sockaddr_in*>(address);
        return (ntohl(ipv4->sin_addr.s_addr) >> 24) == 127;
    }
    if (address->sa_family == AF_INET6) {
        const auto* ipv6 = reinterpret_cast<const sockaddr_in6*>(address);
        if (IN6_IS_ADDR_LOOPBACK(&ipv6->sin6_addr)) {
            return true;
        }
        return IN6_IS_ADDR_V4MAPPED(&ipv6->sin6_addr) && ipv6->sin6_addr.s6_addr[12] == 127;
    }
    return false;
}

curl_socket_t OpenLoopbackSocket(void*, curlsocktype, curl_sockaddr* address) {
    if (!IsLoopbackAddress(&address->addr)) {
        return CURL_SOCKET_BAD;
    }
    return socket(address->family, address->socktype, address->protocol);
}

void InitCurlOnce() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

}  // namespace

struct WebRequestTransfer {
    static size_t Write(char* data, size_t size, size_t count, void* target) {
        auto* request = static_cast<WebRequest*>(target);
        const size_t bytes = size * count;
        if (request->body_.size() + bytes > request->limits_.maxBodyBytes) {
            request->bodyTooLarge_ = true;
            return 0;
        }
        request->body_.append(data, bytes);
        return bytes;
    }

    static int Progress(void* target, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
        return static_cast<WebRequest*>(target)->aborting_.load() ? 1 : 0;
    }
};

void WebRequest::SetLoopbackOnly(bool only) {
    loopbackOnly = only;
}

bool WebRequest::IsLoopbackOnly() {
    return loopbackOnly;
}

void WebRequest::SetPlainHttpAllowedOnLoopback(bool allowed) {
    plainHttpAllowedOnLoopback = allowed;
}

std::shared_ptr<WebRequest> WebRequest::Get(std::string url, Limits limits) {
    InitCurlOnce();
    return std::shared_ptr<WebRequest>(new WebRequest(std::move(url), limits));
}

WebRequest::~WebRequest() {
    aborting_ = true;
    if (thread_.joinable()) {
        thread_.join();
    }
}

bool WebRequest::IsDone() const {
    return finished_.load(std::memory_order_acquire) && Time::FrameCount() > sentFrame_;
}

void WebRequest::Send() {
    if (thread_.joinable() || finished_) {
        return;
    }
    sentFrame_ = Time::FrameCount();
    thread_ = std::thread([this] {
        Transfer();
        finished_.store(true, std::memory_order_release);
    });
}

void WebRequest::Transfer() {
    CURL* curl = curl_easy_init();
    if (!curl) {
        result_ = Result::NetworkError;
        error_ = "Could not start the transfer";
        return;
    }
    std::array<char, CURL_ERROR_SIZE> errorBuffer{};
    const bool loopback = loopbackOnly;
    const bool plainAllowed = loopback && plainHttpAllowedOnLoopback;
    curl_easy_setopt(curl, CURLOPT_URL, url_.c_str());
    curl_easy_setopt(curl, CURLOPT_HTTPGET, 1L);
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR,
                     requireHttps_ && !plainAllowed ? "https" : "http,https");
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, limits_.connectTimeoutMs);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, limits_.totalTimeoutMs);
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errorBuffer.data());
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &WebRequestTransfer::Write);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, this);
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, &WebRequestTransfer::Progress);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, this);
    if (loopback) {
        curl_easy_setopt(curl, CURLOPT_PROXY, "");
        curl_easy_setopt(curl, CURLOPT_OPENSOCKETFUNCTION, &OpenLoopbackSocket);
    }

    const CURLcode code = curl_easy_perform(curl);
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &responseCode_);
    curl_easy_cleanup(curl);

    if (bodyTooLarge_) {
        result_ = Result::DataError;
        error_ = "Response body is larger than " + std::to_string(limits_.maxBodyBytes) + " bytes";
    } else if (code != CURLE_OK) {
        result_ = Result::NetworkError;
        error_ = errorBuffer[0] != '\0' ? errorBuffer.data() : curl_easy_strerror(code);
    } else if (responseCode_ >= 400) {
        result_ = Result::HttpError;
        error_ = "HTTP/1.1 " + std::to_string(responseCode_);
    } else {
        result_ = Result::Success;
    }
}

}  // namespace tessera
