#pragma once

// The start-up and mode flows. The other flows have headers of their own:
// MediaProcesses.h (photo selection), LoginProcess.h, ProductProcesses.h
// and EditProductProcess.h (creation and editing), CartProcesses.h (cart,
// checkout, logistics), OrderProcesses.h (kiosk transfer, payment,
// confirmation, changed orders), AccountFlows.h (account, settings,
// language, contact, uploads).

#include <memory>
#include <string>

#include "mobile/controller/navDef/Flow.h"

namespace mobile::model::domain {
class Retailer;
}

namespace mobile::controller::navDef {

// Pushes the splash screen without animation; no back.
class SplashProcess : public Flow {
public:
    BRISOLA_NAV_CLASS(SplashProcess, Flow)
    using Flow::Flow;
    void start() override;
};

// The root below the first working flow: BrisolaAir, mode choice, store
// choice or home by the properties, then deep links start.
class InitialProcess : public Flow {
public:
    BRISOLA_NAV_CLASS(InitialProcess, Flow)
    using Flow::Flow;
    void start() override;
};

// Retailer code, then the list; a retailer is confirmed and saved.
class SelectRetailerProcess : public Flow {
public:
    BRISOLA_NAV_CLASS(SelectRetailerProcess, Flow)
    using Flow::Flow;
    void start() override;
    void continueWithData(const NavData& data = {}) override;
    void navigateBack() override { pop(); }

private:
    std::shared_ptr<model::domain::Retailer> retailer_;
};

class BrisolaAirProcess : public Flow {
public:
    BRISOLA_NAV_CLASS(BrisolaAirProcess, Flow)
    using Flow::Flow;
    void start() override { push("BrisolaAirHomeController"); }
};

class AppModeSelectionProcess : public Flow {
public:
    BRISOLA_NAV_CLASS(AppModeSelectionProcess, Flow)
    using Flow::Flow;
    void start() override { push("AppModeSelectionController"); }
    void continueWithData(const NavData& data = {}) override;
    void navigateBack() override { pop(); }
};

class HomeProcess : public Flow {
public:
    BRISOLA_NAV_CLASS(HomeProcess, Flow)
    using Flow::Flow;
    void start() override { push("HomeScreenController"); }
    void continueWithData(const NavData& data = {}) override;
};

// The BYOD store choice: has the stores source synchronised, then the
// summary (or the distance-based list), the list of all stores, and home for
// the same store or "storeChangeRequested".
class BYODStoreSelectionProcess : public Flow {
public:
    BRISOLA_NAV_CLASS(BYODStoreSelectionProcess, Flow)
    using Flow::Flow;
    // Before start: open at the distance-based list instead of the summary.
    void disableStoreSummary() { summaryDisabled_ = true; }
    void start() override;
    void continueWithData(const NavData& data = {}) override;
    void navigateBack() override { pop(); }

private:
    void openLocationList();
    void chosen(const NavData& data);
    bool summaryDisabled_ = false;
};

class BYODCurrentStoreProcess : public Flow {
public:
    BRISOLA_NAV_CLASS(BYODCurrentStoreProcess, Flow)
    using Flow::Flow;
    void start() override { push("BYODCurrentStoreController"); }
    void continueWithData(const NavData&) override { pushProcess("BYODStoreSelectionProcess"); }
    void navigateBack() override { pop(); }

protected:
    void onChildProcessCreated(NavProcess& process) override;
};

class BrisolaAirTransferProcess : public Flow {
public:
    BRISOLA_NAV_CLASS(BrisolaAirTransferProcess, Flow)
    using Flow::Flow;
    void start() override;
    void continueWithData(const NavData& data = {}) override;
    void navigateBack() override { pop(); }

protected:
    void onChildProcessCreated(NavProcess& process) override;
    void onChildProcessFinished(NavProcess& process) override;
    void onProcessTerminated() override;

private:
    bool ownsSession_ = false;
};

class BrisolaAirTransferProgressProcess : public Flow {
public:
    BRISOLA_NAV_CLASS(BrisolaAirTransferProgressProcess, Flow)
    using Flow::Flow;
    void start() override;
    void continueWithData(const NavData& data = {}) override;

protected:
    void onProcessTerminated() override;

private:
    void closeSession();
    void toStartFlow();
};

// Maps every flow of the application under its class name.
void mapFlows(platform::Injector& injector);

}  // namespace mobile::controller::navDef
