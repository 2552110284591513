#pragma once

// The coroutine types under one name wherever the game is built: the web's standard library
// still keeps them in <experimental/coroutine>, where its compiler looks for them too.
#if __has_include(<coroutine>)
#include <coroutine>
#else
#include <experimental/coroutine>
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
