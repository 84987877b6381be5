#pragma once

#include <memory>
#include <vector>

#include "mobile/module/brisolaair/view/BrisolaAirViews.h"
#include "mobile/module/navigation/NavViewController.h"
#include "platform/core/EventDispatcher.h"

namespace mobile::model::domain {
class Language;
}

namespace mobile::module::brisolaair {

// The transfer mode's home, without navigation bar: the retailer's header
// logo and welcome, the transfer panel (only where the retailer allows
// device transfers) whose button presents BrisolaAirTransferProcess, and the
// language button (the flag of the application's language, else of
// English, hidden while the stock has neither; presents
// ChangeLanguageProcess; refreshed on "stockLocalizationUpdated"). While
// active, automatic notifications may show.
class BrisolaAirHomeController : public navigation::NavViewController {
public:
    BRISOLA_NAV_CLASS(BrisolaAirHomeController, NavViewController)
    explicit BrisolaAirHomeController(platform::Injector& injector) : NavViewController(injector) {}

protected:
    ::ui::view::ViewPtr loadView() override;
    void enableController() override;
    void disableController() override { clicks_.clear(); }
    void viewBecameActive() override;
    void viewBecameInactive() override;
    void onDispose() override;

private:
    void updateLanguageButton();

    std::shared_ptr<BrisolaAirHome> home_;
    std::vector<platform::ScopedConnection> clicks_;
    platform::Subscription logo_;
    platform::Subscription flag_;
};

}  // namespace mobile::module::brisolaair
