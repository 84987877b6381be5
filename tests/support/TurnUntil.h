#pragma once

#include <chrono>
#include <functional>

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

}  // namespace test_support
