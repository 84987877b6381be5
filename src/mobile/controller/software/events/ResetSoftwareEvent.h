#pragma once

#include <string>

#include "platform/core/Event.h"

namespace mobile::controller::software::events {

// A request for an in-place reset. resetData also deletes the local
// database, the dynamic properties, the caches, the retailer style and the
// native assets; without it everything stored is kept.
class ResetSoftwareEvent : public platform::Event {
public:
    static constexpr const char* RESET_SOFTWARE_DATA_REQUESTED = "resetSoftwareDataRequested";
    explicit ResetSoftwareEvent(std::string type = RESET_SOFTWARE_DATA_REQUESTED, bool resetData = true)
        : Event(std::move(type)), resetData(resetData) {}
    platform::EventPtr clone() const override { return std::make_shared<ResetSoftwareEvent>(*this); }
    bool resetData;
};

// A request to exit the application (ignored on iOS).
class ShutdownEvent : public platform::Event {
public:
    static constexpr const char* SHUTDOWN_REQUESTED = "shutdownRequested";
    explicit ShutdownEvent(std::string type = SHUTDOWN_REQUESTED) : Event(std::move(type)) {}
    platform::EventPtr clone() const override { return std::make_shared<ShutdownEvent>(*this); }
};

}  // namespace mobile::controller::software::events
