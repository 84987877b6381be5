#pragma once

namespace mobile::service::stock::sync {

// Periodic data checks (the backend's data versions) and application checks
// (is this version still valid) while the application is in front.
// - start() needs `Stock.generalSettings` (the two intervals); it waits for
//   the software resolution; with a stock read from the database the first
//   data check is due at once, otherwise after a full interval.
// - check() asks for a data check now; it throws std::logic_error before start().
// - pause() stops both timers and any wait for the connection; resume()
//   restarts them with what was left of their delays (a check overdue runs
//   at once). Both are ignored when not started, or already in that state.
// - A check whose time came while offline, unresolved or during the other
//   check stays pending and runs when that ends.
// - Findings are announced ("updatesAvailable", "localStockDataAlreadyUpToDate",
//   "softwareUpdateRequired" once per start) only while notifications are on;
//   one held back is made when they are switched on.
class UpdatesMonitor {
public:
    virtual ~UpdatesMonitor() = default;
    virtual void start() = 0;
    virtual void stop() = 0;
    virtual void check() = 0;
    virtual void pause() = 0;
    virtual void resume() = 0;
    virtual void setNotificationsState(bool enabled) = 0;
    virtual bool notificationsState() const = 0;
};

}  // namespace mobile::service::stock::sync
