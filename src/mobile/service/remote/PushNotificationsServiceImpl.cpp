/*
 * Keeps a stored push registration and the backend's subscription in agreement by running update()
 * again after each event that could change the answer. A new token, a restored connection, an
 * expired retry timer and a successful reply all lead there, and update() picks at most one call
 * from the stored attributes and the current setting and customer. send() then makes the call or
 * waits for a connection, and onReply() records the outcome. initialize() must come before
 * register_(), and both before update() has any effect.
 */
#include "mobile/service/remote/PushNotificationsServiceImpl.h"

#include "common/util/logging/Log.h"
#include "mobile/ane/events/NotificationEvent.h"
#include "mobile/ane/notifications/NotificationsManager.h"
#include "mobile/service/events/ConnectionEvent.h"
#include "mobile/service/events/PushNotificaitonEvent.h"
#include "mobile/startup/ProcessEvents.h"
#include "platform/framework/ContextEvent.h"

namespace mobile::service::remote {

using Log = ::common::util::logging::Log;
using ane::notifications::Notification;
using ane::notifications::NotificationPayloadPtr;

namespace {
constexpr const char* kPushNotificationsServiceImplTag = "PushNotificationsServiceImpl";
platform::FrameLoop& loop() { return platform::FrameLoop::main(); }
// The device's push side; none where the device has no push.
ane::NotificationsManager* facade() {
    return ane::NotificationsManager::isSupported() ? ane::NotificationsManager::manager() : nullptr;
}
}  // namespace

PushNotificationsServiceImpl::PushNotificationsServiceImpl(Dependencies d)
    : AbstractServiceImpl(d.connection, d.properties), monitor_(d.monitor), env_(d.environment), bus_(d.bus),
      application_(d.application) {}

// The flag goes false first, so a reply, timer or connection callback that still holds a weak
// reference to it returns without touching the object.
PushNotificationsServiceImpl::~PushNotificationsServiceImpl() {
    *alive_ = false;
    shutdown();
}

void PushNotificationsServiceImpl::initialize() {
    // A second call, or one after shutdown, does nothing, so the listeners are never added twice.
    if (initialised_ || shutDown_ || !facade()) return;
    initialised_ = true;
    tokenVerified_ = false;
    listen();
    Log::d("Push notifications supported", kPushNotificationsServiceImplTag);
    // The notification that opened the application came before anybody listened.
    onNotificationReceived(facade()->clearPendingNotificationPayload());
}

void PushNotificationsServiceImpl::listen() {
    using ane::events::NotificationEvent;
    // Not checked for null here, because initialize() calls this only after facade() gave a
    // manager.
    auto* notifications = facade();
    listening_.push_back(notifications->subscribe(NotificationEvent::NOTIFICATION_RECEIVED, [this](platform::Event& e) {
        onNotificationReceived(static_cast<NotificationEvent&>(e).payload);
    }));
    listening_.push_back(notifications->subscribe(NotificationEvent::REGISTRATION_TOKEN_RECEIVED,
                                                  [this](platform::Event&) { onTokenReceived(); }));
    listening_.push_back(application_.subscribe(startup::ProcessEvent::DEACTIVATE,
                                                [this](platform::Event&) { onDeactivated(); }));
    listening_.push_back(
        bus_.subscribe(platform::ContextEvent::SHUTDOWN, [this](platform::Event&) { shutdown(); }));
}

void PushNotificationsServiceImpl::register_() {
    if (!initialised_ || requested_ || !facade()) return;
    // Set before the device is asked, because update() returns early while it is false and the
    // token may be reported during the call.
    requested_ = true;
    facade()->registerDevice();
}

std::optional<Notification> PushNotificationsServiceImpl::clearPendingNotification() {
    if (!initialised_ || !pending_) return std::nullopt;
    if (auto* notifications = facade()) notifications->clearLocalNotification();
    // Hands the notification out and empties pending_ in one step, so a later deactivation does
    // not present it again.
    return std::exchange(pending_, std::nullopt);
}

void PushNotificationsServiceImpl::onTokenReceived() {
    auto* notifications = facade();
    if (!notifications || !notifications->registrationId()) return;
    // Only parked here: if a call is running or register_() has not been called, update() returns
    // early and a later update() takes the token over.
    unverifiedToken_ = *notifications->registrationId();
    update();
}

void PushNotificationsServiceImpl::onNotificationReceived(const NotificationPayloadPtr& payload) {
    if (!payload || !env_.notificationsEnabled()) return;
    // Assigned even when the payload has no visible part, which drops an older pending
    // notification. It precedes the dispatch so that listeners find the new state.
    pending_ = payload->notification;
    bus_.dispatchEvent(std::make_shared<events::PushNotificaitonEvent>(
        events::PushNotificaitonEvent::NOTIFICATION_RECEIVED, payload->data, pending_.has_value()));
}

void PushNotificationsServiceImpl::onDeactivated() {
    if (!pending_) return;
    // Taken out before presenting, so each pending notification is shown at most once, however
    // often the application is deactivated.
    auto notification = *std::exchange(pending_, std::nullopt);
    auto* notifications = facade();
    if (!notifications) return;
    std::string title = notification.title.value_or("");
    // A missing title and an empty one are treated alike: both are replaced by the application's
    // name.
    notifications->presentLocalNotification(title.empty() ? env_.applicationName() : title,
                                            notification.body.value_or(""), notification.hasSound,
                                            notification.badge);
}

void PushNotificationsServiceImpl::shutdown() {
    shutDown_ = true;
    listening_.clear();
    stopWaiting();
    stopRetryTimer();
}

// Moves the parked token into the store. A first token sets the status to "registered". When
// subscribed, the replaced token is kept as "oldToken" unless one is already there: subscribed
// with A, then given B and later C before any reply, the store ends with token C and oldToken A,
// the one the backend still knows.
void PushNotificationsServiceImpl::takeOverToken() {
    if (!unverifiedToken_) return;
    std::string token = *unverifiedToken_;
    bool changed = token != env_.stored("token");
    if (changed) {
        std::string status = env_.stored("status");
        if (status.empty())
            env_.store("status", "registered");
        else if (env_.stored("oldToken").empty() && status == "subscribed")
            env_.store("oldToken", env_.stored("token"));
        env_.store("token", token);
    }
    Log::d(changed ? "Push token changed" : "Push token unchanged", kPushNotificationsServiceImplTag);
    unverifiedToken_.reset();
    // Set for an unchanged token too: what matters is that the device has confirmed the stored
    // token since initialize().
    tokenVerified_ = true;
}

void PushNotificationsServiceImpl::update() {
    // While a call is running nothing is re-evaluated, so the stored values it was built from stay
    // as they are; onReply() calls update() again after a success.
    if (callPending_ || !initialised_ || !requested_ || shutDown_) return;
    stopRetryTimer();
    stopWaiting();
    takeOverToken();
    bool enabled = env_.notificationsEnabled();
    int headOffice = env_.headOfficeUserGroupId();
    if (env_.stored("status") == "subscribed") {
        if (!enabled) {
            std::string old = env_.stored("oldToken");
            // If a token change was never confirmed, the backend still has the old token, so that
            // is the one to unsubscribe.
            send(Call::Unsubscribe, platform::Value::array({old.empty() ? env_.stored("token") : old, headOffice}));
            return;
        }
        if (!tokenVerified_) return;
        auto customer = env_.loggedInCustomerId();
        bool customerChanged = customer && *customer != env_.stored("customer");
        // Nothing to tell the backend. A logout alone also ends here, since without a customer
        // customerChanged is false.
        if (env_.stored("oldToken").empty() && !customerChanged) return;
        // Remembered until the reply, so "customer" is stored only once the backend has accepted
        // it.
        customerToRecord_ = customerChanged ? customer : std::nullopt;
        send(Call::Update, platform::Value::array({customer ? env_.sessionId() : "", env_.stored("token"),
                                                   env_.stored("oldToken"), headOffice}));
        return;
    }
    if (enabled && tokenVerified_) send(Call::Subscribe, platform::Value::array({env_.stored("token"), headOffice}));
}

void PushNotificationsServiceImpl::send(Call call, platform::Value arguments) {
    // Without a connection the arguments are dropped and callPending_ stays false. The later
    // update() chooses the call afresh, from the state at that time.
    if (!monitor_.hasConnection()) {
        if (!waiting_) {
            std::weak_ptr<bool> alive = alive_;
            waiting_ = monitor_.subscribe(events::ConnectionEvent::CONNECTION_STATUS_CHANGED,
                                                 [this, alive](platform::Event& e) {
                                                     if (auto a = alive.lock(); !a || !*a) return;
                                                     if (!static_cast<events::ConnectionEvent&>(e).connectionNotAvailable)
                                                         update();
                                                 });
        }
        // Comes after the subscription, so a status change caused by this check is heard.
        monitor_.checkConnection(nullptr);
        return;
    }
    // The order must match the enumerators of Call, whose value is the index.
    static const char* const methods[] = {"subscribeToNotifications", "updateNotificationSubscription",
                                          "unsubscribeFromNotifications"};
    // Set before the call goes out, so that a reply arriving during callMethod() is not
    // overwritten.
    callPending_ = true;
    std::weak_ptr<bool> alive = alive_;
    auto reply = [this, alive, call](const Response& r) {
        if (auto a = alive.lock(); a && *a) onReply(call, r);
    };
    callMethod(methods[static_cast<int>(call)], std::move(arguments), reply, reply);
}

void PushNotificationsServiceImpl::onReply(Call call, const Response& response) {
    callPending_ = false;
    // A reply that outlived the context changes nothing and starts no timer.
    if (shutDown_) return;
    if (response.fault()) {
        // The delay is 0 until the first failure; later failures keep the value the timer has
        // already doubled.
        if (retryDelay_ == 0) retryDelay_ = RETRY_DELAY;
        startRetryTimer();
        return;
    }
    if (retryDelay_ != 0) retryDelay_ = RETRY_DELAY;
    switch (call) {
    case Call::Subscribe: env_.store("status", "subscribed"); break;
    case Call::Update:
        if (customerToRecord_) env_.store("customer", *customerToRecord_);
        env_.store("oldToken", "");
        break;
    case Call::Unsubscribe:
        env_.store("status", "registered");
        env_.store("customer", "");
        env_.store("oldToken", "");
        break;
    }
    customerToRecord_.reset();
    // Goes on until nothing is left to do. After a subscribe with customer "42" logged in and none
    // stored, this sends an update; its reply stores "42", and the next pass sends nothing.
    update();
}

void PushNotificationsServiceImpl::startRetryTimer() {
    if (retryTimer_) loop().clearTimer(retryTimer_);
    std::weak_ptr<bool> alive = alive_;
    retryTimer_ = loop().setTimeout(retryDelay_, [this, alive] {
        if (auto a = alive.lock(); !a || !*a) return;
        // The timer has fired, so its id is dropped before update() would try to clear it.
        retryTimer_ = 0;
        // The limit is tested before doubling: 480000 is below 600000 and becomes 960000, which is
        // then kept.
        if (retryDelay_ < RETRY_DELAY_LIMIT) retryDelay_ *= 2;
        update();
    });
}

void PushNotificationsServiceImpl::stopRetryTimer() {
    if (retryTimer_) loop().clearTimer(retryTimer_);
    // Zero means no timer, so repeated stops do not clear an old id.
    retryTimer_ = 0;
}

void PushNotificationsServiceImpl::stopWaiting() {
    waiting_.cancel();
}

}  // namespace mobile::service::remote
