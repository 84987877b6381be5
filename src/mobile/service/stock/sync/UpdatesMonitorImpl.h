/*
 * Keeps the state of a monitor that runs data and application checks in turn. A check that is due
 * is marked pending, and becomes checking once its request goes out; the implementation lets only
 * one be checking at a time. Being started and running are separate, so a paused monitor keeps its
 * timers, timestamps and pending checks.
 */
#pragma once

#include <memory>

#include "mobile/service/stock/sync/UpdatesMonitor.h"
#include "platform/core/EventDispatcher.h"
#include "platform/core/FrameLoop.h"
#include "platform/framework/Actor.h"

namespace mobile::model {
class Stock;
}

namespace mobile::service::stock::sync {

class StockSynchroniser;
class UpdateCheckServices;

// The update monitor over two repeating frame-loop timers; times are read
// from Clock::current(). An injected singleton; its collaborators
// (UpdateCheckServices, StockSynchroniser, Stock) come from the injector.
class UpdatesMonitorImpl : public platform::Actor, public UpdatesMonitor {
public:
    // One hour in milliseconds, used when the settings give no positive interval.
    static constexpr double DEFAULT_INTERVAL_MS = 3600000;

    explicit UpdatesMonitorImpl(platform::Injector& injector);
    ~UpdatesMonitorImpl() override;

    void start() override;
    void stop() override;
    void check() override;
    void pause() override;
    void resume() override;
    void setNotificationsState(bool enabled) override;
    bool notificationsState() const override { return notificationsEnabled_; }

    bool isStarted() const { return isStarted_; }
    bool isRunning() const { return isRunning_; }
    bool isCheckingData() const { return isCheckingData_; }
    bool isCheckingApp() const { return isCheckingApp_; }
    bool isWaitingForConnection() const { return isWaitingForConnection_; }

private:
    void continueStart();
    void runAppCheck();
    bool gate(bool mayLoad);
    void waitForConnection();
    void stopWaitingForConnection();
    void onDataCheckEnded(bool completed);
    void onAppCheckEnded(const std::string& details);
    void announce();
    void resumeTimer(platform::Timer& timer, double interval, double lastCheck, bool pending, const char* logText,
                     void (UpdatesMonitorImpl::*run)());
    double dataInterval() const;
    double appInterval() const;

    platform::Injector& injector_;
    UpdateCheckServices& services() const;
    model::Stock& stock() const;

    // The timers exist only between start() and stop(), so the end handlers test this before using
    // them.
    bool isStarted_ = false;
    bool isRunning_ = false;
    bool isCheckingData_ = false;
    bool isPendingDataCheck_ = false;
    bool isCheckingApp_ = false;
    bool isPendingAppCheck_ = false;
    bool isWaitingForConnection_ = false;
    // A finding is announced only when all three of these flags are set: one is waiting, the
    // required software update was not yet announced since start(), and notifications are enabled.
    bool hasNotifications_ = false;
    bool canNotify_ = false;
    bool notificationsEnabled_ = false;
    // Time at which the last check ended, or of the start before any check; the remaining delay is
    // worked out from it.
    double lastDataCheckTimestamp_ = 0;
    double lastAppCheckTimestamp_ = 0;
    std::unique_ptr<platform::Timer> dataCheckTimer_;
    std::unique_ptr<platform::Timer> appCheckTimer_;
    std::vector<platform::Subscription> listening_;
    platform::Subscription resolved_;
    platform::Subscription connection_;
};

}  // namespace mobile::service::stock::sync
