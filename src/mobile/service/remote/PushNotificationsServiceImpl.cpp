#include "mobile/service/remote/PushNotificationsServiceImpl.h"

#include "common/util/logging/Log.h"
#include "mobile/service/events/ConnectionEvent.h"

namespace mobile::service::remote {

using Log = ::common::util::logging::Log;

namespace {
constexpr const char* kTag = "PushNotificationsServiceImpl";
platform::FrameLoop& loop() { return platform::FrameLoop::main(); }
}  // namespace

PushNotificationsServiceImpl::PushNotificationsServiceImpl(Connection& connection, const BackendProperties& properties,
                                                           ConnectionMonitorImpl& monitor, PushEnvironment& environment)
    : AbstractServiceImpl(connection, properties), monitor_(monitor), env_(environment) {}

PushNotificationsServiceImpl::~PushNotificationsServiceImpl() {
    *alive_ = false;
    shutdown();
}

void PushNotificationsServiceImpl::initialize() {
    if (initialised_ || !env_.isPushSupported()) return;
    initialised_ = true;
    tokenVerified_ = false;
    Log::d("Push notifications supported", kTag);
}

void PushNotificationsServiceImpl::register_() {
    if (!initialised_ || requested_) return;
    requested_ = true;
    env_.registerForPush();
}

void PushNotificationsServiceImpl::tokenReceived(const std::string& token) {
    unverifiedToken_ = token;
    update();
}

void PushNotificationsServiceImpl::shutdown() {
    stopWaiting();
    if (retryTimer_) loop().clearTimer(retryTimer_);
    retryTimer_ = 0;
}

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
    Log::d(changed ? "Push token changed" : "Push token unchanged", kTag);
    unverifiedToken_.reset();
    tokenVerified_ = true;
}

void PushNotificationsServiceImpl::update() {
    if (callPending_ || !initialised_ || !requested_) return;
    if (retryTimer_) {
        loop().clearTimer(retryTimer_);
        retryTimer_ = 0;
    }
    stopWaiting();
    takeOverToken();
    bool enabled = env_.notificationsEnabled();
    int headOffice = env_.headOfficeUserGroupId();
    if (env_.stored("status") == "subscribed") {
        if (!enabled) {
            std::string old = env_.stored("oldToken");
            send(Call::Unsubscribe, platform::Value::array({old.empty() ? env_.stored("token") : old, headOffice}));
            return;
        }
        if (!tokenVerified_) return;
        auto customer = env_.loggedInCustomerId();
        bool customerChanged = customer && *customer != env_.stored("customer");
        if (env_.stored("oldToken").empty() && !customerChanged) return;
        customerToRecord_ = customerChanged ? customer : std::nullopt;
        send(Call::Update, platform::Value::array({customer ? env_.sessionId() : "", env_.stored("token"),
                                                   env_.stored("oldToken"), headOffice}));
        return;
    }
    if (enabled && tokenVerified_) send(Call::Subscribe, platform::Value::array({env_.stored("token"), headOffice}));
}

void PushNotificationsServiceImpl::send(Call call, platform::Value arguments) {
    if (!monitor_.hasConnection()) {
        if (!waiting_) {
            std::weak_ptr<bool> alive = alive_;
            waiting_ = monitor_.addEventListener(events::ConnectionEvent::CONNECTION_STATUS_CHANGED,
                                                 [this, alive](platform::Event& e) {
                                                     if (auto a = alive.lock(); !a || !*a) return;
                                                     if (!static_cast<events::ConnectionEvent&>(e).connectionNotAvailable)
                                                         update();
                                                 });
        }
        monitor_.checkConnection(nullptr);
        return;
    }
    static const char* const methods[] = {"subscribeToNotifications", "updateNotificationSubscription",
                                          "unsubscribeFromNotifications"};
    callPending_ = true;
    std::weak_ptr<bool> alive = alive_;
    auto reply = [this, alive, call](const Response& r) {
        if (auto a = alive.lock(); a && *a) onReply(call, r);
    };
    callMethod(methods[static_cast<int>(call)], std::move(arguments), reply, reply);
}

void PushNotificationsServiceImpl::onReply(Call call, const Response& response) {
    callPending_ = false;
    if (response.fault()) {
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
    update();
}

void PushNotificationsServiceImpl::startRetryTimer() {
    if (retryTimer_) loop().clearTimer(retryTimer_);
    std::weak_ptr<bool> alive = alive_;
    retryTimer_ = loop().setTimeout(retryDelay_, [this, alive] {
        if (auto a = alive.lock(); !a || !*a) return;
        retryTimer_ = 0;
        if (retryDelay_ < RETRY_DELAY_LIMIT) retryDelay_ *= 2;
        update();
    });
}

void PushNotificationsServiceImpl::stopWaiting() {
    if (waiting_) monitor_.removeEventListener(*waiting_);
    waiting_.reset();
}

}  // namespace mobile::service::remote
