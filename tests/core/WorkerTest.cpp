/*
 * Runs small workers on real threads and checks their life cycle: Begin once, then passes of
 * DoWork until Stop, with an exception ending the worker and kept as its error message. Tests wait
 * for IsFinished before they read final results, and the counters shared with a running thread are
 * atomic. The last test adds the scene side, where a behaviour watches a worker and reports its
 * end from the frame loop.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <stdexcept>
#include <thread>

#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

#include "core/Worker.h"
#include "core/WorkerBehaviour.h"
#include "engine/platform/HeadlessPlatform.h"

namespace tessera {
namespace {

// Counts its steps; can be told to fail, to hold in Begin until released, or to stop itself.
class ProbeWorker : public Worker {
public:
    std::atomic<int> begins{0};
    std::atomic<int> passes{0};
    std::atomic<bool> holdInBegin{false};
    // Plain bools suffice for these two because tests set them before StartThread and leave them
    // alone afterwards.
    bool failInWork = false;
    bool stopAfterPass = true;

protected:
    void Begin() override {
        // Counted before the hold, so a test can see that the worker has entered Begin and is
        // waiting there.
        ++begins;
        while (holdInBegin) {
            std::this_thread::yield();
        }
    }
    void DoWork() override {
        ++passes;
        if (failInWork) {
            throw std::runtime_error("the bytes ran out");
        }
        if (stopAfterPass) {
            Stop();
        }
    }
};

// Gives up after 5000 sleeps of at least a millisecond each, so a worker that never ends fails its
// test after some seconds instead of hanging it.
bool WaitFinished(const Worker& worker) {
    for (int i = 0; i < 5000 && !worker.IsFinished(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return worker.IsFinished();
}

// Reads the niceness its own thread runs at.
class NicenessProbe : public Worker {
public:
    explicit NicenessProbe(Urgency urgency) : Worker(urgency) {}
    // Lies outside the niceness range of -20 to 19, so a probe that never ran cannot pass for a
    // real reading.
    std::atomic<int> niceness{-100};

protected:
    void DoWork() override {
        // Linux keeps niceness per thread, and getpriority accepts a thread id here; the process
        // id would give the main thread's value.
        niceness = getpriority(PRIO_PROCESS, static_cast<id_t>(syscall(SYS_gettid)));
        Stop();
    }
};

TEST(WorkerTest, BackgroundWorkRunsBelowTheFrameLoopAndInteractiveWorkBesideIt) {
    const int own = getpriority(PRIO_PROCESS, static_cast<id_t>(syscall(SYS_gettid)));
    auto background = std::make_shared<NicenessProbe>(Worker::Urgency::Background);
    auto interactive = std::make_shared<NicenessProbe>(Worker::Urgency::Interactive);
    background->StartThread();
    interactive->StartThread();
    ASSERT_TRUE(WaitFinished(*background));
    ASSERT_TRUE(WaitFinished(*interactive));
    // Already at the lowest priority there is nothing to lower.
    EXPECT_TRUE(background->niceness > own || own == 19) << background->niceness;
    EXPECT_EQ(interactive->niceness, own);
}

TEST(WorkerTest, OneShotWorkerRunsBeginAndOnePass) {
    auto worker = std::make_shared<ProbeWorker>();
    worker->StartThread();
    ASSERT_TRUE(WaitFinished(*worker));
    EXPECT_EQ(worker->begins, 1);
    EXPECT_EQ(worker->passes, 1);
    EXPECT_TRUE(worker->ErrorMessage().empty());
}

TEST(WorkerTest, StopBeforeTheLoopSkipsTheWork) {
    auto worker = std::make_shared<ProbeWorker>();
    worker->holdInBegin = true;
    worker->StartThread();
    while (worker->begins == 0) {
        std::this_thread::yield();
    }
    // Stop has to come before the release. The other way round, the worker could leave Begin and
    // complete a pass first.
    worker->Stop();
    worker->holdInBegin = false;
    ASSERT_TRUE(WaitFinished(*worker));
    EXPECT_EQ(worker->begins, 1);
    EXPECT_EQ(worker->passes, 0);
}

TEST(WorkerTest, FailureIsRecordedWithALineFeed) {
    auto worker = std::make_shared<ProbeWorker>();
    worker->failInWork = true;
    worker->StartThread();
    ASSERT_TRUE(WaitFinished(*worker));
    // rfind from position 0 tests for a prefix, so more text may follow the line feed.
    EXPECT_EQ(worker->ErrorMessage().rfind("the bytes ran out\n", 0), 0u);
}

TEST(WorkerTest, AbandonedWorkerFinishesOnItsOwn) {
    std::weak_ptr<ProbeWorker> watch;
    {
        auto worker = std::make_shared<ProbeWorker>();
        // The worker never stops itself here, so the Stop call below is what ends it. Once the
        // scope closes, the test holds no owning pointer, and watch expires only when the worker's
        // own side lets go.
        worker->stopAfterPass = false;
        watch = worker;
        worker->StartThread();
        worker->Stop();
    }
    for (int i = 0; i < 5000 && !watch.expired(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_TRUE(watch.expired());
}

TEST(WorkerTest, BehaviourCallsBackOnTheMainThreadAndRemovesItself) {
    HeadlessPlatform platform{{}};
    auto worker = std::make_shared<ProbeWorker>();
    const auto mainThread = std::this_thread::get_id();
    // Needs no atomic, since the callback must run on the main thread, which it checks itself.
    int calls = 0;
    WorkerBehaviour::StartWorker(worker, [&](const std::shared_ptr<Worker>& finished) {
        EXPECT_EQ(finished, worker);
        EXPECT_EQ(std::this_thread::get_id(), mainThread);
        ++calls;
    });
    ASSERT_TRUE(WaitFinished(*worker));
    // By now the thread has ended, so the callback is due within these frames; the extra ones
    // would expose a repeated call.
    platform.RunFrames(3);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(platform.GetScene().ObjectCount(), 0u);
}

}  // namespace
}  // namespace tessera
