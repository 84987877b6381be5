#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/EventDispatcher.h"
#include "platform/core/FrameLoop.h"
#include "platform/core/Lifetime.h"

namespace mobile::controller::startup {

// Ends an unattended data-build run that stopped moving, so that it never
// waits for ever. Every second it reads the process's activity count
// (platform/core/Activity.h: commands, database transactions, task steps,
// finished transfers); when the count has stood still for the stall time,
// it ends the run with one error line ("buildDataLoadComplete" with the
// text, so the run exits non-zero) naming the last start-up phase passed and
// what the run waits for (`waitsFor`: the stock parts still missing, say).
// It checks again only after something moved.
class DataBuildWatchdog {
public:
    // Without "data_build_stall_seconds" in the application properties.
    static constexpr int DEFAULT_STALL_SECONDS = 600;

    using WaitsFor = std::function<std::vector<std::string>()>;
    DataBuildWatchdog(platform::EventDispatcher& bus, double stallSeconds, WaitsFor waitsFor);
    DataBuildWatchdog(const DataBuildWatchdog&) = delete;
    DataBuildWatchdog& operator=(const DataBuildWatchdog&) = delete;
    ~DataBuildWatchdog();

    // The line it ends a stalled run with.
    std::string stallLine() const;

private:
    void check();

    platform::EventDispatcher& bus_;
    double stallMs_;
    WaitsFor waitsFor_;
    std::string lastPhase_;
    std::uint64_t lastCount_;
    double lastMove_;
    bool ended_ = false;
    platform::TimerId timer_ = 0;
    std::vector<platform::Subscription> phases_;
    platform::Lifetime life_;
};

}  // namespace mobile::controller::startup
