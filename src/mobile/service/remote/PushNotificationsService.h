#pragma once

#include <optional>

#include "mobile/ane/notifications/Notification.h"

namespace mobile::service::remote {

// The device's push registration with the backend, and the received push
// notification that has not been shown yet. Where the device has no push
// (the notifications facade says unsupported) every operation does nothing.
class PushNotificationsService {
public:
    virtual ~PushNotificationsService() = default;

    // Once per context: reads the stored registration, starts listening and
    // processes the notification that opened the application, if any.
    virtual void initialize() = 0;
    // Once, after initialize(): asks the device for its push token.
    virtual void register_() = 0;
    // Brings the backend's subscription in line with token, setting and customer.
    virtual void update() = 0;
    // The pending notification, now forgotten (the device's tray notification
    // is cleared with it); none when nothing is pending or before initialize().
    virtual std::optional<ane::notifications::Notification> clearPendingNotification() = 0;
};

}  // namespace mobile::service::remote
