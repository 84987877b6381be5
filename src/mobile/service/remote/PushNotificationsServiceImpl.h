#pragma once

#include <optional>
#include <string>
#include <vector>

#include "mobile/ane/notifications/NotificationPayload.h"
#include "mobile/service/remote/AbstractServiceImpl.h"
#include "mobile/service/remote/ConnectionMonitorImpl.h"
#include "mobile/service/remote/PushNotificationsService.h"
#include "platform/core/EventDispatcher.h"
#include "platform/core/FrameLoop.h"

namespace mobile::service::remote {

// What the push registration needs of its neighbours besides the
// notifications facade: the property store, the account, the settings and
// the application's name.
class PushEnvironment {
public:
    virtual ~PushEnvironment() = default;
    // The property store's entity "PushNotificationsService".
    virtual std::string stored(const std::string& attribute) const = 0;
    virtual void store(const std::string& attribute, const std::string& value) = 0;
    // The logged-in customer's remote id and session id; none for nobody.
    virtual std::optional<std::string> loggedInCustomerId() const = 0;
    virtual std::string sessionId() const = 0;
    virtual int headOfficeUserGroupId() const = 0;
    // The "pushNotificationsEnabled" setting is not exactly "false".
    virtual bool notificationsEnabled() const = 0;
    // The title of a local notification whose push had none.
    virtual std::string applicationName() const = 0;
};

// Keeps the backend's push subscription of this device in step with the
// device's token, the setting and the logged-in customer, through
// subscribeToNotifications, updateNotificationSubscription and
// unsubscribeFromNotifications. One call at a time; without a connection it
// waits for the monitor's "connectionStatusChanged"; a failed call is retried
// after 30 s, doubling up to 960 s, and a success brings the delay back to
// 30 s. The stored attributes ("token", "oldToken", "status", "customer")
// change only on the replies that confirm them. Timers run on the frame loop.
//
// Works through the singleton notifications facade (NotificationsManager)
// and only where it reports push as supported. From initialize() on it
// listens to the facade's tokens and notifications, to the application's
// "deactivate" and to the bus's "shutdown". A received notification (while
// the setting allows) replaces the pending one with its visible part, if
// any, and is announced on the bus as "pushNotificationReceived"; a pending
// one is presented as a local notification when the application is
// deactivated. After "shutdown" it listens to nothing, keeps no timer and
// sends nothing more.
class PushNotificationsServiceImpl : public AbstractServiceImpl, public PushNotificationsService {
public:
    static constexpr double RETRY_DELAY = 30000;
    static constexpr double RETRY_DELAY_LIMIT = 600000;

    struct Dependencies {
        Connection& connection;
        const BackendProperties& properties;
        ConnectionMonitorImpl& monitor;
        PushEnvironment& environment;
        platform::EventDispatcher& bus;          // the context's: announcements and "shutdown"
        platform::EventDispatcher& application;  // the process's "deactivate"
    };

    explicit PushNotificationsServiceImpl(Dependencies dependencies);
    ~PushNotificationsServiceImpl() override;

    void initialize() override;
    void register_() override;
    void update() override;
    std::optional<ane::notifications::Notification> clearPendingNotification() override;

    double retryDelay() const { return retryDelay_; }

private:
    enum class Call { Subscribe, Update, Unsubscribe };
    void listen();
    void onTokenReceived();
    void onNotificationReceived(const ane::notifications::NotificationPayloadPtr& payload);
    void onDeactivated();
    void shutdown();
    void takeOverToken();
    void send(Call call, platform::Value arguments);
    void onReply(Call call, const Response& response);
    void startRetryTimer();
    void stopRetryTimer();
    void stopWaiting();

    ConnectionMonitorImpl& monitor_;
    PushEnvironment& env_;
    platform::EventDispatcher& bus_;
    platform::EventDispatcher& application_;
    bool initialised_ = false;
    bool shutDown_ = false;
    bool requested_ = false;
    bool tokenVerified_ = false;
    std::optional<std::string> unverifiedToken_;
    bool callPending_ = false;
    platform::Subscription waiting_;
    std::optional<std::string> customerToRecord_;
    std::optional<ane::notifications::Notification> pending_;
    std::vector<platform::Subscription> listening_;
    platform::TimerId retryTimer_ = 0;
    double retryDelay_ = 0;  // 0 while there is no timer
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace mobile::service::remote
