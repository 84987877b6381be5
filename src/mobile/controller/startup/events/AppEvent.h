#pragma once

#include <memory>
#include <string>

#include "platform/core/Event.h"

namespace mobile::controller::startup::events {

// The application's lifecycle notices, a type text only: "appActivate" and
// "appDeactivate" (the application returns to or leaves the foreground after
// start-up), "appInvoked" (heard by the deep-link module), "appReset". The
// application mediator sends them; the app shell's modules hear them.
class AppEvent : public platform::Event {
public:
    static constexpr const char* APP_ACTIVATE = "appActivate";
    static constexpr const char* APP_DEACTIVATE = "appDeactivate";
    static constexpr const char* APP_INVOKED = "appInvoked";
    static constexpr const char* APP_RESET = "appReset";
    explicit AppEvent(std::string type) : Event(std::move(type)) {}
    platform::EventPtr clone() const override { return std::make_shared<AppEvent>(*this); }
};

}  // namespace mobile::controller::startup::events
