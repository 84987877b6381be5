#pragma once

#include <string>

#include "platform/core/Event.h"

namespace mobile::controller::notifications {

// The switch of the automatic notices (on while a home screen is active).
class AutomaticNotificationEvent : public platform::Event {
public:
    static constexpr const char* ENABLE = "automaticNotificationEnable";
    static constexpr const char* DISABLE = "automaticNotificationDisnable";
    static constexpr const char* PRESENT_PUSH_NOTIFICATION = "presentPushNotification";
    explicit AutomaticNotificationEvent(std::string type) : Event(std::move(type)) {}
    platform::EventPtr clone() const override { return std::make_shared<AutomaticNotificationEvent>(*this); }
};

}  // namespace mobile::controller::notifications
