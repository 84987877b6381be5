#pragma once

// The commands that turn background news into notices under the
// notification lock: automatic notices on and off, push notifications, and
// the data-update notices. Mapped by MapControllersCommand.

#include "platform/framework/Command.h"

namespace mobile::controller::notifications {

// "automaticNotificationEnable": re-raises the device lock while the device
// is invalid, presents push notifications from now on (and the one pending),
// and lets the update monitor announce its news.
class EnableAutomaticNotificationsCommand : public platform::Command {
public:
    void execute() override;
};

// "automaticNotificationDisnable": push notifications stay pending, update news waits.
class DisableAutomaticNotificationsCommand : public platform::Command {
public:
    void execute() override;
};

// "pushNotificationReceived": logs the payload's keys (never its content)
// and asks to present a displayable notification.
class HandlePushNotificationCommand : public platform::Command {
public:
    static constexpr const char* TAG = "HandlePushNotificationCommand";
    void execute() override;
};

// "presentPushNotification" while notices are on: the pending notification
// replaces any push alert on screen; its title and body are shown as written
// (an empty title gives the application's name). Closing releases the lock.
class PresentPushNotificationCommand : public platform::Command {
public:
    void execute() override;
};

// "updatesAvailable": under the lock (priority 1), asks for the update
// ("updateAllRequested"); the lock stays held until the update ends.
class NotifyOfCriticalUpdatesCommand : public platform::Command {
public:
    void execute() override;
};

// "localStockDataUpdated": clears the wait panel, shows the completion toast
// and releases the lock when the update notice holds it.
class NotifyOfUpdateCompletion : public platform::Command {
public:
    void execute() override;
};

// "updateAllProcessFailed": Cancel releases the lock, Retry asks again and keeps it.
class NotifyOfUpdateFailureCommand : public platform::Command {
public:
    void execute() override;
};

}  // namespace mobile::controller::notifications
