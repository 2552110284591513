#include "engine/net/WebRequest.h"

#include <arpa/inet.h>
#include <curl/curl.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <array>
#include <cstring>
#include <string>
#include <string_view>

#include "engine/net/CurlLibrary.h"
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

// The host part of "scheme://[user@]host[:port][/...]", brackets kept for IPv6.
std::string_view HostOf(std::string_view url) {
    const std::size_t scheme = url.find("://");
    std::string_view rest = scheme == std::string_view::npos ? url : url.substr(scheme + 3);
    rest = rest.substr(0, rest.find_first_of("/?#"));
    if (const std::size_t user = rest.rfind('@'); user != std::string_view::npos) {
        rest = rest.substr(user + 1);
    }
    if (rest.starts_with('[')) {
        return rest.substr(0, rest.find(']') + 1);
    }
    return rest.substr(0, rest.find(':'));
}

// A dotted-quad IPv4 address in 127.0.0.0/8, or the IPv6 loopback in brackets, written out.
bool IsLoopbackLiteral(std::string_view host) {
    if (host.starts_with('[') && host.ends_with(']')) {
        const std::string inside(host.substr(1, host.size() - 2));
        in6_addr ipv6{};
        return inet_pton(AF_INET6, inside.c_str(), &ipv6) == 1 && IN6_IS_ADDR_LOOPBACK(&ipv6);
    }
    const std::string text(host);
    in_addr ipv4{};
    return inet_pton(AF_INET, text.c_str(), &ipv4) == 1 && (ntohl(ipv4.s_addr) >> 24) == 127;
}

}  // namespace

// Only hosts that need no resolver: a name, even one that starts like a loopback address, would
// send a query off the machine before the socket check could refuse its address.
bool WebRequest::NamesLoopbackHost(std::string_view url) {
    const std::string_view host = HostOf(url);
    return host == "localhost" || IsLoopbackLiteral(host);
}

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
    if (loopbackOnly && !NamesLoopbackHost(url_)) {
        result_ = Result::NetworkError;
        error_ = "Only loopback hosts are reached in this run";
        return;
    }
    const CurlLibrary* library = CurlLibrary::Get();
    CURL* curl = library ? library->easyInit() : nullptr;
    if (!curl) {
        result_ = Result::NetworkError;
        error_ = "Could not start the transfer";
        return;
    }
    std::array<char, CURL_ERROR_SIZE> errorBuffer{};
    const bool loopback = loopbackOnly;
    const bool plainAllowed = loopback && plainHttpAllowedOnLoopback;
    library->easySetopt(curl, CURLOPT_URL, url_.c_str());
    library->easySetopt(curl, CURLOPT_HTTPGET, 1L);
    library->easySetopt(curl, CURLOPT_NOSIGNAL, 1L);
    library->easySetopt(curl, CURLOPT_PROTOCOLS_STR,
                        requireHttps_ && !plainAllowed ? "https" : "http,https");
    library->easySetopt(curl, CURLOPT_CONNECTTIMEOUT_MS, limits_.connectTimeoutMs);
    library->easySetopt(curl, CURLOPT_TIMEOUT_MS, limits_.totalTimeoutMs);
    library->easySetopt(curl, CURLOPT_ERRORBUFFER, errorBuffer.data());
    library->easySetopt(curl, CURLOPT_WRITEFUNCTION, &WebRequestTransfer::Write);
    library->easySetopt(curl, CURLOPT_WRITEDATA, this);
    library->easySetopt(curl, CURLOPT_NOPROGRESS, 0L);
    library->easySetopt(curl, CURLOPT_XFERINFOFUNCTION, &WebRequestTransfer::Progress);
    library->easySetopt(curl, CURLOPT_XFERINFODATA, this);
    if (loopback) {
        library->easySetopt(curl, CURLOPT_PROXY, "");
        library->easySetopt(curl, CURLOPT_OPENSOCKETFUNCTION, &OpenLoopbackSocket);
    }

    const CURLcode code = library->easyPerform(curl);
    library->easyGetinfo(curl, CURLINFO_RESPONSE_CODE, &responseCode_);
    library->easyCleanup(curl);

    if (bodyTooLarge_) {
        result_ = Result::DataError;
        error_ = "Response body is larger than " + std::to_string(limits_.maxBodyBytes) + " bytes";
    } else if (code != CURLE_OK) {
        result_ = Result::NetworkError;
        error_ = errorBuffer[0] != '\0' ? errorBuffer.data() : library->easyStrerror(code);
    } else if (responseCode_ >= 400) {
        result_ = Result::HttpError;
        error_ = "HTTP/1.1 " + std::to_string(responseCode_);
    } else {
        result_ = Result::Success;
    }
}

}  // namespace tessera
