/*
 * Shared helpers for the ad network tests, which deal with two kinds of time. Answers come from
 * the network's own thread after a real latency, so a test calls Settle before it reads the
 * record. Countdowns and close delays follow the fake clock, which RunFor moves frame by frame on
 * the test's thread.
 */
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/mobile_ads/AdNetwork.h"
#include "engine/mobile_ads/HeadlessPresenter.h"
#include "engine/runtime/Time.h"

namespace tessera::testing {

// What an ad told its listeners, and on which threads, written from the network's thread.
class AdEventRecord {
public:
    // The callbacks hold a bare pointer to this record, so it has to outlive any answer that can
    // still reach them.
    AdListeners Listeners() {
        AdListeners listeners;
        listeners.loaded = [this] { Add("loaded"); };
        listeners.failedToLoad = [this](const std::string& message) {
            Add("failedToLoad: " + message);
        };
        listeners.opening = [this] { Add("opening"); };
        listeners.closed = [this] { Add("closed"); };
        listeners.failedToShow = [this](const std::string& message) {
            Add("failedToShow: " + message);
        };
        listeners.rewarded = [this](const std::string& type, double amount) {
            // The amount is cut to a whole number, so 1.0 reads as "coins 1".
            Add("rewarded: " + type + " " + std::to_string(static_cast<int>(amount)));
        };
        return listeners;
    }

    std::vector<std::string> Events() const {
        const std::lock_guard lock(mutex_);
        return events_;
    }
    std::vector<std::thread::id> Threads() const {
        const std::lock_guard lock(mutex_);
        return threads_;
    }

private:
    // Event and thread are added under one lock, so equal indexes belong together.
    void Add(std::string event) {
        const std::lock_guard lock(mutex_);
        events_.push_back(std::move(event));
        threads_.push_back(std::this_thread::get_id());
    }

    mutable std::mutex mutex_;
    std::vector<std::string> events_;
    std::vector<std::thread::id> threads_;
};

// Short latencies keep Settle quick, and the fixed seed makes the random choices repeatable.
inline AdNetworkSettings QuickSettings() {
    AdNetworkSettings settings;
    settings.minLatencyMs = 0;
    settings.maxLatencyMs = 5;
    settings.seed = 7;
    return settings;
}

class AdNetworkFixture : public ::testing::Test {
protected:
    // The clock is global, so it is reset on both sides of a test.
    void SetUp() override { Time::Reset(); }
    void TearDown() override { Time::Reset(); }

    // Waits for the network's thread to answer everything posted so far.
    static void Settle(const AdNetwork& network) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
        while (!network.Idle() && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        // A fatal failure here ends only Settle; the calling test goes on.
        ASSERT_TRUE(network.Idle());
    }

    // Frames of the fake clock, each followed by the network's per-frame step.
    static void RunFor(AdNetwork& network, float seconds, float frameTime = 0.05f) {
        // Half a frame of tolerance absorbs rounding in the sum: 0.15 s at 0.05 s gives three
        // frames, not four.
        for (float run = 0.0f; run + frameTime / 2 < seconds; run += frameTime) {
            Time::BeginFrame(frameTime);
            network.Update();
        }
    }

    HeadlessPresenter presenter_;
};

}  // namespace tessera::testing
