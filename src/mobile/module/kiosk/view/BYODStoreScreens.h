#pragma once

#include <memory>
#include <optional>
#include <string>

#include "mobile/module/kiosk/view/KioskViews.h"
#include "mobile/module/store/LocationBasedStoreSelectionController.h"
#include "mobile/module/store/StoreSelectionController.h"
#include "mobile/module/ui/NavScreenController.h"

namespace mobile::module::kiosk {

// The filtered list of every in-store store: the tablet heading reads
// "selectStoreBYODFilterTitle", there is no description, and until a
// store is chosen there is no navigation bar.
class BYODStoreSelectionController : public store::StoreSelectionController {
public:
    BRISOLA_NAV_CLASS(BYODStoreSelectionController, StoreSelectionController)
    using StoreSelectionController::StoreSelectionController;

protected:
    mobile::ui::IDataSourcePtr getStoresSource() override;
    void setupCustomContent() override;
};

// The in-store stores by distance; until a store is chosen there is no
// navigation bar.
class BYODLocationStoreSelectionController : public store::LocationBasedStoreSelectionController {
public:
    BRISOLA_NAV_CLASS(BYODLocationStoreSelectionController, LocationBasedStoreSelectionController)
    using LocationBasedStoreSelectionController::LocationBasedStoreSelectionController;

protected:
    mobile::ui::IDataSourcePtr getStoresSource() override;
    void setupCustomContent() override;
};

// The current store (its name and address lines, read when the view is
// built) with the change button, which hands the flow no data. Opened only
// in the in-store mode once a store was chosen.
class BYODCurrentStoreController : public module::ui::NavScreenController {
public:
    BRISOLA_NAV_CLASS(BYODCurrentStoreController, NavScreenController)
    explicit BYODCurrentStoreController(platform::Injector& injector) : NavScreenController(injector) {}

protected:
    ::ui::view::ViewPtr createContentView() override;
    std::optional<std::string> titleLocale() const override { return std::string("storeSummaryChange"); }
    void enableController() override;
    void disableController() override { click_.disconnect(); }

private:
    std::shared_ptr<BYODCurrentStoreContent> content_;
    platform::ScopedConnection click_;
};

// The retailer's contact store of the general settings, read when the view
// is built, as plain texts; the address, phone and e-mail rows hide when
// empty (all show, empty, without a contact store).
class ContactUsController : public module::ui::NavScreenController {
public:
    BRISOLA_NAV_CLASS(ContactUsController, NavScreenController)
    explicit ContactUsController(platform::Injector& injector) : NavScreenController(injector) {}

protected:
    ::ui::view::ViewPtr createContentView() override;
    std::optional<std::string> titleLocale() const override { return std::string("menuContactUs"); }
};

// A store's display lines without its business name, one per line.
std::string addressText(const model::domain::Store& store);

}  // namespace mobile::module::kiosk
