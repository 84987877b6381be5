#pragma once

#include <memory>
#include <string>

#include "platform/core/Event.h"

namespace platform {

// The context's own events. The context dispatches none of them by itself:
// the application's reset dispatches "shutdown" and "shutdownComplete".
class ContextEvent : public Event {
public:
    static constexpr const char* STARTUP = "startup";
    static constexpr const char* STARTUP_COMPLETE = "startupComplete";
    static constexpr const char* SHUTDOWN = "shutdown";
    static constexpr const char* SHUTDOWN_COMPLETE = "shutdownComplete";

    explicit ContextEvent(std::string type) : Event(std::move(type)) {}
    std::shared_ptr<Event> clone() const override { return std::make_shared<ContextEvent>(*this); }
};

}  // namespace platform
