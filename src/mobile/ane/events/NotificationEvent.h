/*
 * Carries a received notification or a registration token notice to listeners. The payload is
 * optional, so a listener must check it for null before reading it.
 */
#pragma once

#include "mobile/ane/notifications/NotificationPayload.h"
#include "platform/core/Event.h"

namespace mobile::ane::events {

class NotificationEvent : public platform::Event {
public:
    static constexpr const char* REGISTRATION_TOKEN_RECEIVED =
        "NotificationsManager.RegistrationTokenReceived";
    static constexpr const char* NOTIFICATION_RECEIVED = "NotificationsManager.NotificationReceived";

    explicit NotificationEvent(std::string type, notifications::NotificationPayloadPtr payload = nullptr)
        : Event(std::move(type)), payload(std::move(payload)) {}

    notifications::NotificationPayloadPtr payload;

    // The copy holds the same payload pointer, so a change to the payload shows in both events.
    std::shared_ptr<platform::Event> clone() const override {
        return std::make_shared<NotificationEvent>(*this);
    }
};

}  // namespace mobile::ane::events
