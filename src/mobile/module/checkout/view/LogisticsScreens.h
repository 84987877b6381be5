#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "mobile/controller/navDef/OrderingServices.h"
#include "mobile/controller/navDef/ScreenInterfaces.h"
#include "mobile/model/transient/Address.h"
#include "mobile/module/account/forms/DeliveryAddressEntryController.h"
#include "mobile/module/store/StoreSelectionController.h"
#include "mobile/module/ui/NavScreenController.h"
#include "mobile/module/ui/UIListAdapter.h"
#include "mobile/ui/view/ListAdapter.h"
#include "ui/view/AdapterView.h"
#include "ui/view/TextView.h"
#include "ui/view/ViewContainer.h"

namespace mobile::module::checkout {

// The option list's content (layout "LogisticsSelection"): on phones the
// "logisticsSelectionDesc" header over a column, on tablets a grid of four.
class LogisticsSelection : public ::ui::view::ViewContainer {
public:
    using ViewContainer::ViewContainer;
    std::shared_ptr<::ui::view::AdapterView> logisticsList;
};

// One option (layout "LogisticChoiceView"): its title; for the standard
// mode its turnaround ("turnaroundTime") and its cost as a display price;
// for a kiosk pick-up "kioskPickupToday" or the device's date and time, for
// a kiosk delivery "kioskPickupTurnaround" with days and cost (no price).
class LogisticChoiceView : public module::ui::UIItemView {
public:
    LogisticChoiceView(::ui::layout::LayoutPtr layout, ::ui::style::StylePtr style) : UIItemView(layout, style, true) {}
    std::shared_ptr<::ui::view::TextView> titleView;
    std::shared_ptr<::ui::view::TextView> descriptionView;
    std::shared_ptr<::ui::view::TextView> priceView;
    controller::navDef::LogisticMethodPtr choice;
    void update(const ::ui::view::AdapterItem& item, const ::util::memory::ICacheEntryPtr& cachedContent) override;

private:
    std::string price(double cost) const;
};

// One address of the address book (layout "DeliveryAddressView"): the
// names (or the description without names) over its lines.
class DeliveryAddressView : public module::ui::UIItemView {
public:
    DeliveryAddressView(::ui::layout::LayoutPtr layout, ::ui::style::StylePtr style) : UIItemView(layout, style, true) {}
    std::shared_ptr<::ui::view::TextView> titleView;
    std::shared_ptr<::ui::view::TextView> descriptionView;
    std::shared_ptr<model::transient::Address> address;
    void update(const ::ui::view::AdapterItem& item, const ::util::memory::ICacheEntryPtr& cachedContent) override;
    static std::string titleOf(const model::transient::Address& address);
};

// The option list ("logisticsSelectionScreen"). In the standard mode the
// rows load through the logistics source and then show the choices (the
// source's loading text and failure show as the list shows them); in the
// store the choices show at once. A tap, while enabled, hands the option to
// the flow.
class LogisticsSelectionController : public module::ui::NavScreenController {
public:
    BRISOLA_NAV_CLASS(LogisticsSelectionController, NavScreenController)
    explicit LogisticsSelectionController(platform::Injector& injector);
    const std::shared_ptr<LogisticsSelection>& content() const { return content_; }
    const std::shared_ptr<mobile::ui::view::ListAdapter>& adapter() const { return adapter_; }

protected:
    std::optional<std::string> titleLocale() const override { return std::string("logisticsSelectionScreen"); }
    ::ui::view::ViewPtr createContentView() override;
    void enableController() override;
    void disableController() override;
    void onDispose() override;

private:
    mobile::ui::DataList choicesList() const;

    std::shared_ptr<controller::navDef::LogisticChoices> choices_;
    std::shared_ptr<mobile::ui::view::ListAdapter> adapter_;
    std::shared_ptr<LogisticsSelection> content_;
    platform::ScopedConnection taps_;
};

// The store step: the store list of the logistics stores source, titled for
// a delivery ("selectStoreDeliveryFilterTitle") or a pick-up
// ("selectStorePickupFilterTitle"), scrolled to the store it changes.
class LogisticStoreController : public store::StoreSelectionController, public controller::navDef::ILogisticStoreScreen {
public:
    BRISOLA_NAV_CLASS(LogisticStoreController, StoreSelectionController)
    explicit LogisticStoreController(platform::Injector& injector);
    void init(const std::shared_ptr<model::domain::Store>& previousSelection) override { previous_ = previousSelection; }

protected:
    mobile::ui::IDataSourcePtr getStoresSource() override;
    void setupCustomContent() override;

private:
    bool isDelivery() const;
    std::shared_ptr<controller::navDef::LogisticChoices> choices_;
    std::shared_ptr<model::domain::Store> previous_;
};

// The shipping-address step ("shippingAddressScreen", submit "continue").
// A guest edits the guest's address, prefilled from the guest's details,
// without description or address book; a registered customer fills a new
// address or picks one of the book that suits the option (domestic or
// international). Countries follow the option the same way.
class LogisticAddressEntryController : public account::DeliveryAddressEntryController {
public:
    BRISOLA_NAV_CLASS(LogisticAddressEntryController, DeliveryAddressEntryController)
    explicit LogisticAddressEntryController(platform::Injector& injector);

protected:
    std::optional<std::string> titleLocale() const override { return std::string("shippingAddressScreen"); }
    void setupCustomContent() override;
    Countries getValidCountries() override;
    Addresses getValidAddresses() override;
    void onAddressBookClicked(const mobile::ui::controls::ButtonPtr& button) override;
    std::optional<model::transient::DataCaptureField> getCaptureField(const std::string& fieldId) override;
    std::optional<std::string> getCaptureValue(const std::string& fieldId) override;
    void onFormSubmitted() override;
    void onDispose() override;

private:
    bool isGuest() const;
    bool isInternational() const;
    std::string homeCountry() const;
    void hand(const std::shared_ptr<model::transient::Address>& address);

    std::shared_ptr<controller::navDef::LogisticChoices> choices_;
    std::optional<Addresses> suitable_;
    std::shared_ptr<mobile::ui::view::ListAdapter> addressAdapter_;
};

// Defines the screens' view classes with the inflater's registry (once).
void defineLogisticsViews();

}  // namespace mobile::module::checkout
