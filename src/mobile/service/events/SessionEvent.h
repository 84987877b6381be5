#pragma once

#include "mobile/service/remote/MethodCaller.h"
#include "platform/core/Event.h"

namespace mobile::service::events {

// A backend call met a session time-out ("sessionTimedOut", with the call),
// or the login flow is wanted at once ("sessionRestoreLogin", no call).
class SessionEvent : public platform::Event {
public:
    static constexpr const char* SESSION_TIMED_OUT = "sessionTimedOut";
    static constexpr const char* SESSION_RESTORE_LOGIN = "sessionRestoreLogin";

    SessionEvent(std::string type, remote::MethodCallerPtr methodCaller = nullptr)
        : Event(std::move(type)), methodCaller(std::move(methodCaller)) {}

    remote::MethodCallerPtr methodCaller;
};

}  // namespace mobile::service::events
