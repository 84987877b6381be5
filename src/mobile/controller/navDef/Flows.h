#pragma once

// The start-up and mode flows, and the one-screen flows the side menu, the
// navigation bar and these flows open until their own flows are built.

#include <memory>
#include <string>

#include "mobile/controller/navDef/FlowServices.h"
#include "mobile/module/navigation/NavProcess.h"

namespace mobile::model::domain {
class Retailer;
}

namespace mobile::controller::navDef {

using module::navigation::NavData;
using module::navigation::NavProcess;

// Base of the flows here: optional services and a top-screen test.
class Flow : public NavProcess {
public:
    BRISOLA_NAV_CLASS(Flow, NavProcess)
    using NavProcess::NavProcess;

protected:
    bool topIs(const char* controllerClass) const;
    template <class S>
    std::shared_ptr<S> service() {
        return injector().tryGet<S>();
    }
};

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

// A flow of one screen that finishes on its answer and is left by back.
class OneScreenProcess : public Flow {
public:
    BRISOLA_NAV_CLASS(OneScreenProcess, Flow)
    OneScreenProcess(platform::Injector& injector, std::string screen) : Flow(injector), screen_(std::move(screen)) {}
    void start() override { push(screen_); }
    void continueWithData(const NavData&) override { finish(); }
    void navigateBack() override { pop(); }

private:
    std::string screen_;
};

// Photo selection into a destination: init(destination, mode) before start.
class SelectMediaProcess : public OneScreenProcess {
public:
    BRISOLA_NAV_CLASS(SelectMediaProcess, OneScreenProcess)
    explicit SelectMediaProcess(platform::Injector& injector)
        : OneScreenProcess(injector, "ImageSelectionScreenController") {}
    void init(std::shared_ptr<ISelectMediaDestination> destination, int mode);
    void continueWithData(const NavData& data = {}) override;
    void navigateBack() override;

private:
    std::shared_ptr<ISelectMediaDestination> destination_;
};

// Maps every flow above under its class name.
void mapFlows(platform::Injector& injector);

}  // namespace mobile::controller::navDef
