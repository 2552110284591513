#include "engine/net/WebRequest.h"

#include <arpa/inet.h>
#include <netinet/in.h>

#include <string>
#include <string_view>

#include "engine/runtime/Time.h"

namespace tessera {

namespace {

std::atomic<bool> loopbackOnly{false};
std::atomic<bool> plainHttpAllowedOnLoopback{false};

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

void WebRequest::SetLoopbackOnly(bool only) {
    loopbackOnly = only;
}

bool WebRequest::IsLoopbackOnly() {
    return loopbackOnly;
}

void WebRequest::SetPlainHttpAllowedOnLoopback(bool allowed) {
    plainHttpAllowedOnLoopback = allowed;
}

bool WebRequest::IsPlainHttpAllowedOnLoopback() {
    return plainHttpAllowedOnLoopback;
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

}  // namespace tessera
