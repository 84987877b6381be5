#include "mobile/ane/notifications/NotificationsManager.h"

#include "mobile/ane/CorvaneExtension.h"
#include "mobile/ane/events/NotificationEvent.h"
#include "platform/core/Diagnostics.h"

namespace mobile::ane::notifications {

using events::NotificationEvent;

namespace {
std::unique_ptr<NotificationsManager>& slot() {
    static std::unique_ptr<NotificationsManager> m;
    return m;
}
bool supported() {
    auto* c = CorvaneExtension::configuration(mobile_native);
    return c && c->notificationsSupported;
}
}  // namespace

NotificationsManager* NotificationsManager::manager() { return slot().get(); }

bool NotificationsManager::isSupported() { return supported(); }

void NotificationsManager::createInstance(MobileNativeScope scope) {
    if (!slot()) slot() = std::make_unique<NotificationsManager>(scope);
}

void NotificationsManager::dropInstance(MobileNativeScope) { slot().reset(); }

NotificationsManager::NotificationsManager(MobileNativeScope)
    : ExtensionContextInterface(CONTEXT_TYPE, true, supported()) {
    call("init");
}

void NotificationsManager::registerDevice() { call("register"); }

void NotificationsManager::unregister() { call("unregister"); }

void NotificationsManager::presentLocalNotification(const std::string& title,
                                                    const std::string& msg, bool playSound,
                                                    int badge) {
    call("presentLocalNotification", title, msg, playSound, badge);
}

void NotificationsManager::clearLocalNotification() { call("clearLocalNotification"); }

NotificationPayloadPtr NotificationsManager::clearPendingNotificationPayload() {
    return std::exchange(pending_, nullptr);
}

void NotificationsManager::handleStatus(const std::string& eventType, const NativeValue& data) {
    if (!data.isObject()) {
        platform::warn("NotificationsManager", "Status " + eventType + " without data dropped");
        return;
    }
    if (eventType == NotificationEvent::NOTIFICATION_RECEIVED) {
        auto message = data.get("message");
        if (!message.isText()) {
            platform::warn("NotificationsManager", "Notification without a message text dropped");
            return;
        }
        auto decoded = NativeValue::parseJson(message.asText());
        if (!decoded || !decoded->isObject()) {
            platform::warn("NotificationsManager", "Notification message is not a JSON object");
            return;
        }
        pending_ = std::make_shared<NotificationPayload>(NotificationPayload::fromValue(*decoded));
        if (hasEventListener(NotificationEvent::NOTIFICATION_RECEIVED)) {
            dispatch<NotificationEvent>(NotificationEvent::NOTIFICATION_RECEIVED,
                                        clearPendingNotificationPayload());
        }
        return;
    }
    auto id = data.get("registrationId");
    if (!id.isText() || id.asText().empty()) return;
    registrationId_ = id.asText();
    dispatch<NotificationEvent>(NotificationEvent::REGISTRATION_TOKEN_RECEIVED);
}

}  // namespace mobile::ane::notifications
