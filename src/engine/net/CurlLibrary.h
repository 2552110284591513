#pragma once

#include <curl/curl.h>

namespace tessera {

// libcurl, opened the first time a transfer really starts. Its dependencies (TLS, Kerberos,
// LDAP, PKCS#11 among them) cost megabytes of memory and start-up work as soon as they are
// linked, which a run that never leaves the machine, or sends nothing, does not need.
struct CurlLibrary {
    CURLcode (*globalInit)(long flags) = nullptr;
    CURL* (*easyInit)() = nullptr;
    CURLcode (*easySetopt)(CURL* curl, CURLoption option, ...) = nullptr;
    CURLcode (*easyPerform)(CURL* curl) = nullptr;
    CURLcode (*easyGetinfo)(CURL* curl, CURLINFO info, ...) = nullptr;
    void (*easyCleanup)(CURL* curl) = nullptr;
    const char* (*easyStrerror)(CURLcode code) = nullptr;

    // Opened and initialised once, from any thread; null, after one error line, when the
    // library or one of its functions is missing.
    static const CurlLibrary* Get();
};

}  // namespace tessera
