/*
 * Checks that actions queued from several threads run later, one at a time and in queueing order,
 * on the thread that runs the platform's frames. Producers hand over closures with their
 * arguments, and RunFrame is what drains them. Most of the checks therefore queue first, run a
 * frame and then look at what the actions left behind.
 */
#include <gtest/gtest.h>

#include <any>
#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "core/InvokeOnMainThread.h"
#include "engine/platform/HeadlessPlatform.h"
#include "support/LogCapture.h"

namespace tessera {
namespace {

// The instance is created in SetUp, by which time the platform member already exists.
class InvokeOnMainThreadTest : public ::testing::Test {
protected:
    void SetUp() override { InvokeOnMainThread::CreateInstance(); }
    HeadlessPlatform platform{{}};
    // Needs no lock: the actions append to it during RunFrame, on the thread that also reads it.
    std::vector<std::string> ran;
};

TEST_F(InvokeOnMainThreadTest, ActionsFromTwoThreadsRunInQueueOrderWithTheirArguments) {
    std::mutex orderLock;
    std::vector<std::string> queued;
    auto producer = [&](const std::string& name) {
        for (int i = 0; i < 50; ++i) {
            // Record and queue under one lock so `queued` is the true queueing order.
            std::lock_guard lock(orderLock);
            const std::string label = name + std::to_string(i);
            queued.push_back(label);
            InvokeOnMainThread::Action(
                [this](const std::vector<std::any>& args) {
                    ran.push_back(std::any_cast<std::string>(args.at(0)));
                },
                {label});
        }
    };
    std::thread a(producer, "a");
    std::thread b(producer, "b");
    a.join();
    b.join();
    // Both producers have been joined, so all 100 actions are queued, yet none may run before the
    // frame.
    EXPECT_TRUE(ran.empty());
    platform.RunFrame();
    EXPECT_EQ(ran, queued);
}

TEST_F(InvokeOnMainThreadTest, ActionQueuedDuringTheDrainRunsInThatDrain) {
    InvokeOnMainThread::Action(
        [this](const std::vector<std::any>&) {
            ran.push_back("first");
            // Queued from inside a running action, so a drain that held a plain mutex while
            // calling actions would lock up here.
            InvokeOnMainThread::Action(
                [this](const std::vector<std::any>&) { ran.push_back("nested"); }, {});
        },
        {});
    platform.RunFrame();
    EXPECT_EQ(ran, (std::vector<std::string>{"first", "nested"}));
}

TEST_F(InvokeOnMainThreadTest, ActionsNeverOverlapWhileAnotherThreadQueues) {
    std::atomic<int> running{0};
    std::atomic<bool> overlapped{false};
    std::atomic<bool> done{false};
    auto action = [&](const std::vector<std::any>&) {
        // fetch_add returns the count from before this action, so anything but 0 means another one
        // is still inside.
        if (running.fetch_add(1) != 0) {
            overlapped = true;
        }
        std::this_thread::yield();
        running.fetch_sub(1);
    };
    std::thread producer([&] {
        for (int i = 0; i < 2000; ++i) {
            InvokeOnMainThread::Action(action, {});
        }
        done = true;
    });
    while (!done) {
        platform.RunFrame();
    }
    producer.join();
    // The last frame of the loop may have drained before the producer's final actions arrived.
    // They hold references to this test's locals and so must run before it returns.
    platform.RunFrame();
    EXPECT_FALSE(overlapped);
}

// Leaves out the fixture on purpose, since its SetUp would create the instance. The action fails
// the test if it ever runs.
TEST(InvokeOnMainThreadWithoutInstanceTest, ActionIsDroppedWithAMessage) {
    HeadlessPlatform platform{{}};
    testing::LogCapture log;
    InvokeOnMainThread::Action([](const std::vector<std::any>&) { FAIL(); }, {});
    platform.RunFrame();
    EXPECT_TRUE(log.Contains(
        LogType::Error,
        "An action for the main thread was queued before the dispatcher exists; dropped"));
}

}  // namespace
}  // namespace tessera
