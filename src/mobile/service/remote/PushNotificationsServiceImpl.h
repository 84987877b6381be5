#pragma once

#include <functional>
#include <optional>
#include <string>

#include "mobile/service/remote/AbstractServiceImpl.h"
#include "mobile/service/remote/ConnectionMonitorImpl.h"
#include "platform/core/FrameLoop.h"

namespace mobile::service::remote {

// What the push registration needs of its neighbours: the native
// notifications facade, the property store, the account and the settings.
class PushEnvironment {
public:
    virtual ~PushEnvironment() = default;
    virtual bool isPushSupported() const = 0;
    // Asks the device to register; the token arrives through tokenReceived().
    virtual void registerForPush() = 0;
    // The property store's entity "PushNotificationsService".
    virtual std::string stored(const std::string& attribute) const = 0;
    virtual void store(const std::string& attribute, const std::string& value) = 0;
    // The logged-in customer's remote id and session id; none for nobody.
    virtual std::optional<std::string> loggedInCustomerId() const = 0;
    virtual std::string sessionId() const = 0;
    virtual int headOfficeUserGroupId() const = 0;
    // The "pushNotificationsEnabled" setting is not exactly "false".
    virtual bool notificationsEnabled() const = 0;
};

// Keeps the backend's push subscription of this device in step with the
// device's token, the setting and the logged-in customer, through
// subscribeToNotifications, updateNotificationSubscription and
// unsubscribeFromNotifications. One call at a time; without a connection it
// waits for the monitor's "connectionStatusChanged"; a failed call is retried
// after 30 s, doubling up to 960 s, and a success brings the delay back to
// 30 s. The stored attributes ("token", "oldToken", "status", "customer")
// change only on the replies that confirm them. Timers run on the frame loop.
class PushNotificationsServiceImpl : public AbstractServiceImpl {
public:
    static constexpr double RETRY_DELAY = 30000;
    static constexpr double RETRY_DELAY_LIMIT = 600000;

    PushNotificationsServiceImpl(Connection& connection, const BackendProperties& properties,
                                 ConnectionMonitorImpl& monitor, PushEnvironment& environment);
    ~PushNotificationsServiceImpl() override;

    void initialize();
    void register_();
    void update();
    // The device delivered a registration token.
    void tokenReceived(const std::string& token);
    // The context shuts down: stop listening and stop the timer.
    void shutdown();

    double retryDelay() const { return retryDelay_; }

private:
    enum class Call { Subscribe, Update, Unsubscribe };
    void takeOverToken();
    void send(Call call, platform::Value arguments);
    void onReply(Call call, const Response& response);
    void startRetryTimer();
    void stopWaiting();

    ConnectionMonitorImpl& monitor_;
    PushEnvironment& env_;
    bool initialised_ = false;
    bool requested_ = false;
    bool tokenVerified_ = false;
    std::optional<std::string> unverifiedToken_;
    bool callPending_ = false;
    std::optional<platform::ListenerId> waiting_;
    std::optional<std::string> customerToRecord_;
    platform::TimerId retryTimer_ = 0;
    double retryDelay_ = 0;  // 0 while there is no timer
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace mobile::service::remote
