#pragma once

#include <optional>
#include <string>

#include "mobile/ane/ExtensionContextInterface.h"
#include "mobile/ane/MobileNative.h"
#include "mobile/ane/notifications/NotificationPayload.h"

namespace mobile::ane::notifications {

// Singleton facade of the "NotificationsManager" context: push registration,
// received notifications (held until somebody listens) and the local
// notification of the system tray.
class NotificationsManager final : public ExtensionContextInterface {
public:
    static constexpr const char* CONTEXT_TYPE = "NotificationsManager";

    static NotificationsManager* manager();
    static bool isSupported();

    void registerDevice();  // "register"
    void unregister();
    void presentLocalNotification(const std::string& title, const std::string& msg, bool playSound,
                                  int badge);
    void clearLocalNotification();
    // The payload received while nobody listened, or nullptr; empties the slot.
    NotificationPayloadPtr clearPendingNotificationPayload();
    const std::optional<std::string>& registrationId() const { return registrationId_; }

    static void createInstance(MobileNativeScope);
    static void dropInstance(MobileNativeScope);

    explicit NotificationsManager(MobileNativeScope);

protected:
    void handleStatus(const std::string& eventType, const NativeValue& data) override;

private:
    std::optional<std::string> registrationId_;
    NotificationPayloadPtr pending_;
};

}  // namespace mobile::ane::notifications

namespace mobile::ane {
using notifications::NotificationsManager;
}
