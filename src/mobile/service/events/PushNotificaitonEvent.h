#pragma once

#include <string>

#include "platform/core/Event.h"
#include "platform/core/Value.h"

namespace mobile::service::events {

// A push notification was received while notifications are enabled.
// `payload` is the push's own "data" value (undefined when it had none);
// `hasPendingMessage` says that it carried a visible notification, which the
// push-notification service now holds until it is taken or presented.
// (The class name is the system's own, misspelling included.)
class PushNotificaitonEvent : public platform::Event {
public:
    static constexpr const char* NOTIFICATION_RECEIVED = "pushNotificationReceived";

    PushNotificaitonEvent(std::string type, platform::Value payload, bool hasPendingMessage)
        : Event(std::move(type)), payload(std::move(payload)), hasPendingMessage(hasPendingMessage) {}
    platform::EventPtr clone() const override { return std::make_shared<PushNotificaitonEvent>(*this); }

    const platform::Value payload;
    const bool hasPendingMessage;
};

}  // namespace mobile::service::events
