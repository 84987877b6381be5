#pragma once

#include "mobile/module/store/StoreSelectionController.h"
#include "platform/core/EventDispatcher.h"

namespace mobile::module::retailers {

// The retailer list of a generic build: a store list (titled
// "genericSelectRetailer", without the navigation bar) over the retailer
// source, fetched from the backend on every load. Each time retailers
// arrive it waits for the application's next activation (the user coming
// back to it; not in a debugging runtime) and then loads the list again.
// A tapped retailer goes to the flow as a Retailer.
class RetailerListController : public store::StoreSelectionController {
public:
    BRISOLA_NAV_CLASS(RetailerListController, StoreSelectionController)
    using StoreSelectionController::StoreSelectionController;

protected:
    std::optional<std::string> titleLocale() const override { return std::string("genericSelectRetailer"); }
    mobile::ui::IDataSourcePtr getStoresSource() override;
    void setupCustomContent() override;

private:
    platform::Subscription nextActivation_;
};

}  // namespace mobile::module::retailers
