#pragma once

#include <chrono>
#include <functional>
#include <thread>

#include "platform/core/FrameLoop.h"
#include "platform/net/HttpClient.h"

namespace test_support {

// Turns `loop` (polling `http`) until `done` holds. The bound is real time
// only to turn a hang into a failure; nothing waits on it.
inline bool turnUntil(platform::FrameLoop& loop, platform::HttpClient& http, const std::function<bool()>& done,
                      std::chrono::seconds bound = std::chrono::seconds(60)) {
    auto deadline = std::chrono::steady_clock::now() + bound;
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        http.waitAndPoll(5);
        loop.turn(false);
    }
    return true;
}

// Runs `step` until `done` holds, letting other threads (file writes,
// decoders, transfers) have the processor between steps. The bound is real
// time only to turn a hang into a failure: on a busy machine a count of
// steps can run out before a worker thread is even scheduled.
inline bool stepUntil(const std::function<bool()>& done, const std::function<void()>& step,
                      std::chrono::seconds bound = std::chrono::seconds(120)) {
    auto deadline = std::chrono::steady_clock::now() + bound;
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        step();
        std::this_thread::yield();
    }
    return true;
}

}  // namespace test_support
