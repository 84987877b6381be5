#pragma once

#include <memory>
#include <optional>

#include "mobile/ane/notifications/Notification.h"
#include "platform/core/Value.h"

namespace mobile::ane::notifications {

// A received push: its visible notification, if any, and the application's
// own "data" value.
struct NotificationPayload {
    std::optional<Notification> notification;
    platform::Value data;  // undefined when absent

    static NotificationPayload fromValue(const platform::Value& object);
};

using NotificationPayloadPtr = std::shared_ptr<const NotificationPayload>;

}  // namespace mobile::ane::notifications
