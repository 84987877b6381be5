/*
 * Schedules a data check and an application check on separate timers, with at most one of them in
 * flight. Each marks itself pending, stops its timer and asks gate(); when refused it stays
 * pending, so that the return of the connection, a resume or the end of the other check can run
 * it. Results come back over the bus, those of the data check by way of the stock synchroniser.
 * The end handlers note the time, restart the timer and run the other check if it is pending.
 * start() creates the timers and subscriptions, and stop() drops them.
 */
#include "mobile/service/stock/sync/UpdatesMonitorImpl.h"

#include <stdexcept>

#include "common/util/logging/Log.h"
#include "mobile/controller/software/events/SoftwareEvent.h"
#include "mobile/model/Stock.h"
#include "mobile/service/events/ConnectionEvent.h"
#include "mobile/service/events/SoftwareInfoResolutionEvent.h"
#include "mobile/service/stock/sync/StockSynchroniser.h"
#include "mobile/service/stock/sync/SynchronisationEvent.h"
#include "mobile/service/stock/sync/UpdateCheckServices.h"
#include "platform/core/Clock.h"
#include "platform/framework/ContextEvent.h"
#include "platform/framework/Injector.h"

namespace mobile::service::stock::sync {

using common::util::logging::Log;
using events::SoftwareInfoResolutionEvent;

namespace {
constexpr const char* kUpdatesMonitorImplTag = "UpdatesMonitorImpl";
double now() { return platform::Clock::current().now(); }
}  // namespace

UpdatesMonitorImpl::UpdatesMonitorImpl(platform::Injector& injector) : Actor(injector), injector_(injector) {}
UpdatesMonitorImpl::~UpdatesMonitorImpl() = default;

UpdateCheckServices& UpdatesMonitorImpl::services() const { return *injector_.get<UpdateCheckServices>(); }
model::Stock& UpdatesMonitorImpl::stock() const { return *injector_.get<model::Stock>(); }

// Read from the settings at each use, so a changed interval applies the next time the timer is
// set. Missing settings, zero or a negative number give the default.
double UpdatesMonitorImpl::dataInterval() const {
    const auto& settings = stock().generalSettings();
    return settings && settings->updateCheckInterval > 0 ? settings->updateCheckInterval : DEFAULT_INTERVAL_MS;
}
double UpdatesMonitorImpl::appInterval() const {
    const auto& settings = stock().generalSettings();
    return settings && settings->appUpdateInterval > 0 ? settings->appUpdateInterval : DEFAULT_INTERVAL_MS;
}

void UpdatesMonitorImpl::start() {
    if (isStarted_) return;
    // Thrown before any state changes, so start() can be called again once the settings are there.
    if (!stock().generalSettings()) throw std::logic_error("The update monitor needs the general settings to start");
    isStarted_ = true;
    canNotify_ = true;
    dataCheckTimer_ = std::make_unique<platform::Timer>(dataInterval());
    appCheckTimer_ = std::make_unique<platform::Timer>(appInterval());
    dataCheckTimer_->tick.connect([this] {
        Log::d("Data updates check interval elapsed", kUpdatesMonitorImplTag);
        check();
    });
    appCheckTimer_->tick.connect([this] {
        Log::d("App update check interval elapsed", kUpdatesMonitorImplTag);
        runAppCheck();
    });
    auto& bus = eventDispatcher();
    listening_.push_back(bus.subscribe(SoftwareInfoResolutionEvent::SOFTWARE_VERSION_CHECKED, [this](platform::Event& e) {
        onAppCheckEnded(static_cast<SoftwareInfoResolutionEvent&>(e).details);
    }));
    listening_.push_back(bus.subscribe(SynchronisationEvent::UPDATES_CHECK_COMPLETE,
                                       [this](platform::Event&) { onDataCheckEnded(true); }));
    listening_.push_back(bus.subscribe(SynchronisationEvent::UPDATES_CHECK_FAILED,
                                       [this](platform::Event&) { onDataCheckEnded(false); }));
    listening_.push_back(bus.subscribe(platform::ContextEvent::SHUTDOWN, [this](platform::Event&) { stop(); }));
    // Set before the software is resolved, so a pause() during that wait clears it and
    // continueStart() then leaves the timers alone.
    isRunning_ = true;
    if (!services().isSoftwareResolved()) {
        // Subscribed before loading, so an answer given within the load call is not missed.
        resolved_ = bus.subscribe(SoftwareInfoResolutionEvent::SOFTWARE_INFO_RESOLVED, [this](platform::Event&) {
            resolved_ = {};
            continueStart();
        });
        services().loadSoftwareInfo();
        return;
    }
    continueStart();
}

// For a version no longer valid no timer starts; the finding is kept until notifications are on.
void UpdatesMonitorImpl::continueStart() {
    if (!services().isSoftwareValid()) {
        hasNotifications_ = true;
        announce();
        return;
    }
    lastDataCheckTimestamp_ = lastAppCheckTimestamp_ = now();
    // The pending flag makes resumeTimer() run the data check at once, although its timestamp was
    // just set to now.
    if (stock().isInitialSourceLocal()) isPendingDataCheck_ = true;
    if (isRunning_) {
        // resume() does nothing while this flag is set, so it is lowered first.
        isRunning_ = false;
        resume();
    }
}

void UpdatesMonitorImpl::stop() {
    if (!isStarted_) return;
    isStarted_ = isRunning_ = isCheckingData_ = isPendingDataCheck_ = false;
    isCheckingApp_ = isPendingAppCheck_ = isWaitingForConnection_ = false;
    // Notifications are switched off as well, so after another start() they have to be enabled
    // again.
    hasNotifications_ = canNotify_ = notificationsEnabled_ = false;
    dataCheckTimer_.reset();
    appCheckTimer_.reset();
    listening_.clear();
    resolved_ = {};
    connection_ = {};
}

void UpdatesMonitorImpl::check() {
    if (!isStarted_) throw std::logic_error("A check cannot be requested, monitor has not started by calling start()");
    isPendingDataCheck_ = true;
    dataCheckTimer_->stop();
    // When paused, resume() sees the pending flag and calls check() again, this time with the
    // monitor running.
    if (!isRunning_) {
        resume();
        return;
    }
    if (!gate(true)) return;
    // Both flags change before the request, since an answer within the call runs
    // onDataCheckEnded(), which expects the check to be in flight.
    isCheckingData_ = true;
    isPendingDataCheck_ = false;
    services().loadUpdate(services().softwareVersion());
}

void UpdatesMonitorImpl::runAppCheck() {
    isPendingAppCheck_ = true;
    appCheckTimer_->stop();
    if (!gate(false)) return;
    isCheckingApp_ = true;
    isPendingAppCheck_ = false;
    services().checkVersion();
}

// Decides whether a check may go out now. The connection is tested last because a failed test
// subscribes for its return; the waiting flag tested before it keeps a second refusal from
// subscribing again.
bool UpdatesMonitorImpl::gate(bool mayLoad) {
    auto& s = services();
    if (!s.isSoftwareResolved()) {
        if (mayLoad) s.loadSoftwareInfo();
        return false;
    }
    if (!s.isSoftwareValid()) return false;
    if (isWaitingForConnection_ || isCheckingData_ || isCheckingApp_) return false;
    if (s.hasConnection()) return true;
    waitForConnection();
    return false;
}

void UpdatesMonitorImpl::waitForConnection() {
    isWaitingForConnection_ = true;
    connection_ = eventDispatcher().subscribe(events::ConnectionEvent::CONNECTION_STATUS_CHANGED, [this](platform::Event& e) {
        if (static_cast<events::ConnectionEvent&>(e).connectionNotAvailable) return;
        // Ended before the check starts, because gate() refuses while the waiting flag is set.
        // Only one check is started here; a pending application check follows from
        // onDataCheckEnded().
        stopWaitingForConnection();
        if (isPendingDataCheck_)
            check();
        else if (isPendingAppCheck_)
            runAppCheck();
    });
}

void UpdatesMonitorImpl::stopWaitingForConnection() {
    isWaitingForConnection_ = false;
    connection_ = {};
}

// A check already sent is not called back: its end is still recorded, but the timer stays stopped
// until resume(). Pending flags are kept.
void UpdatesMonitorImpl::pause() {
    if (!isStarted_ || !isRunning_) return;
    if (isWaitingForConnection_) stopWaitingForConnection();
    isRunning_ = false;
    dataCheckTimer_->stop();
    appCheckTimer_->stop();
}

void UpdatesMonitorImpl::resume() {
    if (!isStarted_ || isRunning_) return;
    isRunning_ = true;
    if (!services().isSoftwareResolved()) {
        services().loadSoftwareInfo();
        return;
    }
    resumeTimer(*dataCheckTimer_, dataInterval(), lastDataCheckTimestamp_, isPendingDataCheck_,
                "Resuming data updates check timer with delay: ", &UpdatesMonitorImpl::check);
    // A listener of the data check may have stopped or paused the monitor.
    if (!isStarted_ || !isRunning_) return;
    resumeTimer(*appCheckTimer_, appInterval(), lastAppCheckTimestamp_, isPendingAppCheck_,
                "Resuming app check timer with delay: ", &UpdatesMonitorImpl::runAppCheck);
}

// Runs the check at once when it is pending or overdue, otherwise starts the timer with the rest
// of the interval. With an interval of 3600000 and 600000 passed, the delay is 3000000.
void UpdatesMonitorImpl::resumeTimer(platform::Timer& timer, double interval, double lastCheck, bool pending,
                                     const char* logText, void (UpdatesMonitorImpl::*run)()) {
    const double passed = now() - lastCheck;
    if (pending || passed >= interval) {
        (this->*run)();
        return;
    }
    timer.stop();
    timer.setDelay(interval - passed);
    if (!services().isSoftwareValid()) return;
    Log::d(std::string(logText) + std::to_string(static_cast<long long>(interval - passed)), kUpdatesMonitorImplTag);
    timer.start();
}

void UpdatesMonitorImpl::onDataCheckEnded(bool completed) {
    Log::d("Data updates check is complete", kUpdatesMonitorImplTag);
    isCheckingData_ = false;
    // Set after a failure too, so the next try comes after a full interval instead of at once.
    lastDataCheckTimestamp_ = now();
    if (completed) {
        hasNotifications_ = true;
        stock().setInitialSource(true);
        announce();
    }
    // A listener of the announcement may have called stop(), which destroys the timers used below.
    if (!isStarted_) return;
    dataCheckTimer_->stop();
    // Puts back the full interval in place of a shortened delay left by resumeTimer().
    dataCheckTimer_->setDelay(dataInterval());
    if (isRunning_ && services().isSoftwareValid()) {
        dataCheckTimer_->start();
        if (isPendingAppCheck_) runAppCheck();
    }
}

void UpdatesMonitorImpl::onAppCheckEnded(const std::string& details) {
    Log::d("App update check is complete: " + details, kUpdatesMonitorImplTag);
    isCheckingApp_ = false;
    lastAppCheckTimestamp_ = now();
    // Validity is judged only when the check really ran; other details just lead to the next
    // interval.
    if (details == "success" && !services().isSoftwareValid()) {
        Log::d("Application is no longer valid", kUpdatesMonitorImplTag);
        hasNotifications_ = true;
        announce();
    }
    if (!isStarted_) return;
    appCheckTimer_->stop();
    appCheckTimer_->setDelay(appInterval());
    if (isRunning_ && services().isSoftwareValid()) {
        appCheckTimer_->start();
        if (isPendingDataCheck_) check();
    }
}

void UpdatesMonitorImpl::setNotificationsState(bool enabled) {
    notificationsEnabled_ = enabled;
    // Nothing is announced while a check is under way, as its result may change the finding.
    if (enabled && !isCheckingData_ && !isCheckingApp_) announce();
}

void UpdatesMonitorImpl::announce() {
    if (!hasNotifications_ || !canNotify_ || !notificationsEnabled_) return;
    // Cleared before the dispatch, so a listener that enables notifications again does not repeat
    // the finding.
    hasNotifications_ = false;
    if (!services().isSoftwareValid()) {
        canNotify_ = false;
        dispatch<controller::software::events::SoftwareEvent>(
            controller::software::events::SoftwareEvent::SOFTWARE_UPDATE_REQUIRED);
        return;
    }
    // Asked at the moment of announcing: if a held-back finding is announced after the queue was
    // emptied, it says that the data is up to date.
    const bool updates = injector_.get<StockSynchroniser>()->hasEntitiesToUpdate();
    dispatch<SynchronisationEvent>(updates ? SynchronisationEvent::UPDATES_AVAILABLE
                                           : SynchronisationEvent::LOCAL_STOCK_DATA_ALREADY_UP_TO_DATE);
}

}  // namespace mobile::service::stock::sync
