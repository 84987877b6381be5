#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "mobile/module/kiosk/view/KioskViews.h"
#include "mobile/module/ui/NavScreenController.h"
#include "platform/core/EventDispatcher.h"

namespace mobile::module::kiosk {

// The in-store mode's start screen, fixed when its view is built:
// - with a current store its name ("storeSummaryStoreName") and Continue,
//   which hands the store to the flow, and the find button reads
//   "storeSummaryChange"; without one the store panel and Continue are
//   hidden and it reads "storeSummarySearch"; the find button hands the
//   flow no data;
// - the back button only when the flow can go back;
// - the transfer panel (presenting BrisolaAirTransferProcess) only when the
//   retailer allows device transfers and nothing lies behind the screen.
class BYODStoreSummaryController : public module::ui::NavScreenController {
public:
    BRISOLA_NAV_CLASS(BYODStoreSummaryController, NavScreenController)
    explicit BYODStoreSummaryController(platform::Injector& injector) : NavScreenController(injector) {}

protected:
    std::shared_ptr<mobile::ui::view::NavigableScreen> createNavScreen() override;
    void enableController() override;
    void disableController() override;
    void onDispose() override;

private:
    void connect(const mobile::ui::controls::ButtonPtr& button, std::function<void()> action);
    bool showsTransfer() const;

    std::shared_ptr<BYODStoreSummaryScreen> screen_;
    std::vector<platform::ScopedConnection> clicks_;
    platform::Subscription logo_;
};

}  // namespace mobile::module::kiosk
