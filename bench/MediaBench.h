#pragma once

// What the media services' benchmarks share: the wall clock and a network
// that is always there (the demo backend on loopback, over HTTPS).

#include <chrono>
#include <functional>

#include "mobile/service/remote/ConnectionMonitor.h"

namespace bench_media {

using Clock = std::chrono::steady_clock;

inline double nsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::nano>(Clock::now() - start).count();
}

struct Monitor : mobile::service::remote::ConnectionMonitor {
    void checkConnection(std::function<void(bool)> handler) override { handler(true); }
    void resetTimer() override {}
    bool isHttps() const override { return true; }
};

}  // namespace bench_media
