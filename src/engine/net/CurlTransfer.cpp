/*
 * Carries out one GET with libcurl and leaves the outcome in the request's own fields. Transfer
 * checks the host, sets the options and blocks in easyPerform, while libcurl calls back to store
 * the body, ask whether to abort and, in loopback-only runs, open sockets. These callbacks run on
 * the same thread as Transfer; only the abort flag is set from another.
 */
#include <arpa/inet.h>
#include <curl/curl.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <array>
#include <string>

#include "engine/net/CurlLibrary.h"
#include "engine/net/WebRequest.h"

// The desktop's transfer: libcurl, on the request's own thread, with loopback-only runs held to
// loopback sockets as well as loopback names.
namespace tessera {

namespace {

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

// Sees the address after name resolution, so a "localhost" that resolves elsewhere is still
// refused before a connection is made.
curl_socket_t OpenLoopbackSocket(void*, curlsocktype, curl_sockaddr* address) {
    if (!IsLoopbackAddress(&address->addr)) {
        return CURL_SOCKET_BAD;
    }
    return socket(address->family, address->socktype, address->protocol);
}

}  // namespace

struct WebRequestTransfer {
    static size_t Write(char* data, size_t size, size_t count, void* target) {
        auto* request = static_cast<WebRequest*>(target);
        const size_t bytes = size * count;
        // A body of exactly the limit passes. With a limit of 1000 bytes and 900 stored, a chunk
        // of 101 is refused whole; returning 0 for it makes libcurl end the transfer with a write
        // error.
        if (request->body_.size() + bytes > request->limits_.maxBodyBytes) {
            request->bodyTooLarge_ = true;
            return 0;
        }
        request->body_.append(data, bytes);
        return bytes;
    }

    // A non-zero answer makes libcurl stop, which lets the request's destructor join the thread
    // without waiting for the full timeout.
    static int Progress(void* target, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
        return static_cast<WebRequest*>(target)->aborting_.load() ? 1 : 0;
    }
};

void WebRequest::Transfer() {
    if (IsLoopbackOnly() && !NamesLoopbackHost(url_)) {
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
    // libcurl writes into this buffer during the transfer, so it has to outlive easyPerform.
    std::array<char, CURL_ERROR_SIZE> errorBuffer{};
    const bool loopback = IsLoopbackOnly();
    const bool plainAllowed = loopback && IsPlainHttpAllowedOnLoopback();
    library->easySetopt(curl, CURLOPT_URL, url_.c_str());
    library->easySetopt(curl, CURLOPT_HTTPGET, 1L);
    // Keeps libcurl from using signals for timeouts, which would be unsafe with transfers on
    // several threads.
    library->easySetopt(curl, CURLOPT_NOSIGNAL, 1L);
    library->easySetopt(curl, CURLOPT_PROTOCOLS_STR,
                        requireHttps_ && !plainAllowed ? "https" : "http,https");
    library->easySetopt(curl, CURLOPT_CONNECTTIMEOUT_MS, limits_.connectTimeoutMs);
    library->easySetopt(curl, CURLOPT_TIMEOUT_MS, limits_.totalTimeoutMs);
    library->easySetopt(curl, CURLOPT_ERRORBUFFER, errorBuffer.data());
    library->easySetopt(curl, CURLOPT_WRITEFUNCTION, &WebRequestTransfer::Write);
    library->easySetopt(curl, CURLOPT_WRITEDATA, this);
    // libcurl calls the progress function only when its progress meter is not switched off.
    library->easySetopt(curl, CURLOPT_NOPROGRESS, 0L);
    library->easySetopt(curl, CURLOPT_XFERINFOFUNCTION, &WebRequestTransfer::Progress);
    library->easySetopt(curl, CURLOPT_XFERINFODATA, this);
    if (loopback) {
        library->easySetopt(curl, CURLOPT_PROXY, "");
        library->easySetopt(curl, CURLOPT_OPENSOCKETFUNCTION, &OpenLoopbackSocket);
    }

    const CURLcode code = library->easyPerform(curl);
    // The response code belongs to the handle, so it must be read before the clean-up.
    library->easyGetinfo(curl, CURLINFO_RESPONSE_CODE, &responseCode_);
    library->easyCleanup(curl);

    // Tested first because a refused chunk also makes code an error, which would otherwise be
    // reported as a network failure.
    if (bodyTooLarge_) {
        result_ = Result::DataError;
        error_ = "Response body is larger than " + std::to_string(limits_.maxBodyBytes) + " bytes";
    } else if (code != CURLE_OK) {
        result_ = Result::NetworkError;
        error_ = errorBuffer[0] != '\0' ? errorBuffer.data() : library->easyStrerror(code);
    } else if (responseCode_ >= 400) {
        // A 404 is a completed transfer for libcurl, so the status decides here; the body received
        // with it stays in body_.
        result_ = Result::HttpError;
        error_ = "HTTP/1.1 " + std::to_string(responseCode_);
    } else {
        result_ = Result::Success;
    }
}

}  // namespace tessera
