#include "engine/runtime/ThreadPriority.h"

#if defined(__linux__) && !defined(__EMSCRIPTEN__)
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#define TESSERA_THREAD_NICENESS 1
#endif

namespace tessera {

#ifdef TESSERA_THREAD_NICENESS
namespace {
// Far enough below the frame loop that it wins nearly every contended slice, while the work
// still runs at full speed on an idle core.
constexpr int kBackgroundSteps = 10;
constexpr int kLowestNiceness = 19;
}  // namespace
#endif

void LowerCurrentThreadPriority() {
#ifdef TESSERA_THREAD_NICENESS
    // On Linux a niceness belongs to the thread, so only the calling thread is lowered, and
    // relative to its own, so a game started with nice is never raised. Failing leaves the
    // thread as it was, which is only slower frames, never wrong work.
    const auto thread = static_cast<id_t>(syscall(SYS_gettid));
    const int own = getpriority(PRIO_PROCESS, thread);
    setpriority(PRIO_PROCESS, thread, std::min(kLowestNiceness, own + kBackgroundSteps));
#endif
}

}  // namespace tessera
