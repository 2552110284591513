#include <emscripten/fetch.h>

#include <cstring>
#include <memory>
#include <string>
#include <string_view>

#include "engine/net/WebRequest.h"

// The browser's transfer: emscripten_fetch, synchronous on the request's own thread (a worker),
// so the main thread never waits for it. The browser resolves and connects itself; a
// loopback-only run is held to loopback names before anything is sent.
namespace tessera {

namespace {

using FetchHandle = std::unique_ptr<emscripten_fetch_t, decltype(&emscripten_fetch_close)>;

bool SchemeAccepted(std::string_view url, bool requireHttps) {
    if (url.starts_with("https://")) {
        return true;
    }
    if (!url.starts_with("http://")) {
        return false;
    }
    return !requireHttps ||
           (WebRequest::IsLoopbackOnly() && WebRequest::IsPlainHttpAllowedOnLoopback());
}

}  // namespace

void WebRequest::Transfer() {
    if (IsLoopbackOnly() && !NamesLoopbackHost(url_)) {
        result_ = Result::NetworkError;
        error_ = "Only loopback hosts are reached in this run";
        return;
    }
    if (!SchemeAccepted(url_, requireHttps_)) {
        result_ = Result::NetworkError;
        error_ = requireHttps_ ? "Only https is accepted" : "Only http and https are accepted";
        return;
    }
    emscripten_fetch_attr_t attributes;
    emscripten_fetch_attr_init(&attributes);
    std::strcpy(attributes.requestMethod, "GET");
    attributes.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY | EMSCRIPTEN_FETCH_SYNCHRONOUS;
    attributes.timeoutMSecs = static_cast<unsigned long>(limits_.totalTimeoutMs);
    const FetchHandle fetch(emscripten_fetch(&attributes, url_.c_str()), emscripten_fetch_close);
    if (!fetch) {
        result_ = Result::NetworkError;
        error_ = "Could not start the transfer";
        return;
    }
    responseCode_ = fetch->status;
    if (responseCode_ == 0) {
        // The browser tells a page nothing more about a request that reached no answer.
        result_ = Result::NetworkError;
        error_ = "No answer from " + url_;
    } else if (fetch->numBytes > limits_.maxBodyBytes) {
        result_ = Result::DataError;
        error_ = "Response body is larger than " + std::to_string(limits_.maxBodyBytes) + " bytes";
    } else if (responseCode_ >= 400) {
        result_ = Result::HttpError;
        error_ = "HTTP/1.1 " + std::to_string(responseCode_);
    } else {
        body_.assign(fetch->data, static_cast<std::size_t>(fetch->numBytes));
        result_ = Result::Success;
    }
}

}  // namespace tessera
