#pragma once

namespace mobile::controller::notifications {

// A modal notice nobody asked for. run() shows it; when it is done its owner
// calls NotificationsLock::release(*this).
class NotificationLockTask {
public:
    virtual ~NotificationLockTask() = default;
    virtual void run() = 0;
};

}  // namespace mobile::controller::notifications
