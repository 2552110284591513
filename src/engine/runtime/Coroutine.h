#pragma once

// The coroutine types under one name wherever the game is built: the web's standard library
// still keeps them in <experimental/coroutine>, where its compiler looks for them too.
#if __has_include(<coroutine>)
#include <coroutine>
#else
#include <experimental/coroutine>
// That compiler finds the types there and says so at every routine; it is the only support its
// library has, so the note is expected for every file that includes this one.
#pragma clang diagnostic ignored "-Wdeprecated-experimental-coroutine"
#endif

namespace tessera::coro {

#if __has_include(<coroutine>)
using std::coroutine_handle;
using std::noop_coroutine;
using std::suspend_always;
#else
using std::experimental::coroutine_handle;
using std::experimental::noop_coroutine;
using std::experimental::suspend_always;
#endif

}  // namespace tessera::coro
