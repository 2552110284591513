/*
 * Loads libcurl at run time and fills a table of function pointers for transfers to call through.
 * Get runs Open once; Open loads the library, resolves each function by name and initialises
 * libcurl, and only when all of that succeeds does Get hand out the table. The outcome, good or
 * bad, holds for the rest of the run.
 */
#include "engine/net/CurlLibrary.h"

#include <dlfcn.h>

#include <mutex>
#include <string>

#include "engine/runtime/Log.h"

namespace tessera {

namespace {
constexpr const char* kLibraryName = "libcurl.so.4";

// The cast takes its type from the field passed in, so that field's declaration must match
// libcurl's signature; dlsym cannot check it.
template <class Function>
bool Resolve(void* handle, const char* name, Function& function) {
    function = reinterpret_cast<Function>(dlsym(handle, name));
    return function != nullptr;
}

bool Open(CurlLibrary& curl) {
    void* handle = dlopen(kLibraryName, RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        Log::Error(std::string("[WebRequest] The network library cannot be loaded: ") + dlerror());
        return false;
    }
    const bool resolved = Resolve(handle, "curl_global_init", curl.globalInit) &&
                          Resolve(handle, "curl_easy_init", curl.easyInit) &&
                          Resolve(handle, "curl_easy_setopt", curl.easySetopt) &&
                          Resolve(handle, "curl_easy_perform", curl.easyPerform) &&
                          Resolve(handle, "curl_easy_getinfo", curl.easyGetinfo) &&
                          Resolve(handle, "curl_easy_cleanup", curl.easyCleanup) &&
                          Resolve(handle, "curl_easy_strerror", curl.easyStrerror);
    if (!resolved) {
        Log::Error(std::string("[WebRequest] ") + kLibraryName +
                   " lacks a function it should have");
        return false;
    }
    return curl.globalInit(CURL_GLOBAL_DEFAULT) == CURLE_OK;
}
}  // namespace

const CurlLibrary* CurlLibrary::Get() {
    static CurlLibrary library;
    static bool opened = false;
    static std::once_flag once;
    // Threads that arrive together wait here until Open returns, so none sees a half-filled table.
    std::call_once(once, [] { opened = Open(library); });
    return opened ? &library : nullptr;
}

}  // namespace tessera
