#pragma once

#include <memory>
#include <vector>

#include "mobile/module/kiosk/view/KioskViews.h"
#include "mobile/module/navigation/NavViewController.h"

namespace mobile::module::kiosk {

// The retailer's terms of service, shown by product creation in an alert
// until the customer accepts them once: the general settings' terms locale
// key (the retailer's own text where the locale has none), as HTML. Accept
// saves "termsOfServiceAgreed" = "true" and hands the flow no data; Decline
// (as any other way of closing) goes back, leaving the setting as it was.
class TermsController : public navigation::NavViewController {
public:
    BRISOLA_NAV_CLASS(TermsController, NavViewController)
    explicit TermsController(platform::Injector& injector) : NavViewController(injector) {}

protected:
    ::ui::view::ViewPtr loadView() override;
    void enableController() override;
    void disableController() override { clicks_.clear(); }

private:
    std::shared_ptr<TermsOverlay> overlay_;
    std::vector<platform::ScopedConnection> clicks_;
};

}  // namespace mobile::module::kiosk
