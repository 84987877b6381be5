#pragma once

#include <memory>
#include <string>

#include "platform/core/Event.h"

namespace mobile::module::analytics::events {

// Requests of the analytics module, without payload: flip the user's
// consent (the privacy screen's switch), and register the super-properties
// and identity (sent only by the module's own commands).
class AnalyticsRequestEvent : public platform::Event {
public:
    static constexpr const char* TOGGLE_SHARING_REQUESTED = "toggleAnalyticsSharingRequested";
    static constexpr const char* INIT_SHARING_REQUESTED = "initAnalyticsSharingRequested";
    explicit AnalyticsRequestEvent(std::string type) : Event(std::move(type)) {}
    platform::EventPtr clone() const override { return std::make_shared<AnalyticsRequestEvent>(*this); }
};

}  // namespace mobile::module::analytics::events
