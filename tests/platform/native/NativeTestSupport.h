#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/core/FrameLoop.h"
#include "platform/native/NativeContext.h"

namespace native_test {

// Runs the frame loop until `done` holds or the time is up (real time: the
// peers here are real sockets and threads). True when it held.
inline bool pumpUntil(const std::function<bool()>& done, int timeoutMs = 10000) {
    auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (!done()) {
        if (std::chrono::steady_clock::now() > end) return false;
        platform::FrameLoop::main().turn(false);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

struct Status {
    std::string level;
    platform::Value data;
};

// Records the statuses of a context as the application would receive them.
struct StatusLog {
    std::vector<Status> all;
    platform::ScopedConnection connection;

    explicit StatusLog(platform::NativeContext& c) {
        connection = c.status().connect([this](const std::string& level, const std::string& code) {
            auto v = code.empty() ? std::optional<platform::Value>(platform::Value())
                                  : platform::Value::parseJson(code);
            all.push_back({level, v ? *v : platform::Value()});
        });
    }
    size_t count(const std::string& level) const {
        size_t n = 0;
        for (auto& s : all)
            if (s.level == level) ++n;
        return n;
    }
    bool has(const std::string& level) const { return count(level) > 0; }
    const Status* last(const std::string& level) const {
        for (auto it = all.rbegin(); it != all.rend(); ++it)
            if (it->level == level) return &*it;
        return nullptr;
    }
    // Waits for a status of one of the levels; answers it.
    const Status* waitFor(const std::vector<std::string>& levels, int timeoutMs = 10000) {
        size_t seen = all.size();
        const Status* found = nullptr;
        pumpUntil(
            [&] {
                for (size_t i = seen; i < all.size(); ++i)
                    for (auto& l : levels)
                        if (all[i].level == l) {
                            found = &all[i];
                            return true;
                        }
                return false;
            },
            timeoutMs);
        return found;
    }
};

}  // namespace native_test
