#pragma once

// What the flows hand the screens of later subsystems before their views
// are built (in onNavControllerCreated, or a section's creation callback):
// each screen implements the interface of its Part alongside being a
// NavViewController, and a flow reaches it by dynamic_cast, so a stand-in
// or an edition's screen that does not implement it is simply not told.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "mobile/controller/navDef/FlowServices.h"
#include "mobile/model/domain/Customer.h"
#include "mobile/model/domain/IAdditionalObj.h"
#include "mobile/model/domain/Store.h"
#include "mobile/model/transient/Address.h"
#include "mobile/model/transient/DesignTemplate.h"
#include "mobile/model/transient/GroupLevelNode.h"
#include "mobile/model/transient/Order.h"
#include "mobile/model/transient/ProductPriceBreaksLks.h"
#include "platform/core/Signal.h"
#include "ui/view/AdapterItem.h"

namespace project_designer::views::containers {
class CalendarDataVO;
}

namespace mobile::controller::navDef {

// ImageSelectionScreenController: where the chosen photos go and how.
class IImageSelectionScreen {
public:
    virtual ~IImageSelectionScreen() = default;
    virtual void init(const std::shared_ptr<ISelectMediaDestination>& selectDest, int mode) = 0;
};

// ProductSelectionController: the level of the selected main category's
// tree to show (none: its top).
class IProductSelectionScreen {
public:
    virtual ~IProductSelectionScreen() = default;
    virtual void init(const model::transient::GroupLevelNodePtr& groupLevelTree) = 0;
};

// AdditionalObjSelectionController: the covers or styles offered.
class IAdditionalObjSelectionScreen {
public:
    virtual ~IAdditionalObjSelectionScreen() = default;
    virtual void init(std::vector<model::domain::IAdditionalObjPtr> additionalObjs) = 0;
};

// DesignSelectionController: the category shown (none: the top level), the
// list once available, and its signals.
class IDesignSelectionScreen {
public:
    using Designs = std::vector<model::transient::DesignTemplateCategory::Child>;
    virtual ~IDesignSelectionScreen() = default;
    virtual void initWithCategory(const model::transient::DesignTemplateCategoryPtr& category) = 0;
    virtual std::optional<Designs> designs() const = 0;
    virtual platform::Signal<>& designsAvailable() = 0;
    virtual platform::Signal<model::transient::DesignTemplatePtr, std::string>& designLoadFailed() = 0;
};

// PaperTypeSelectionController: the product whose paper type is chosen;
// disableBackNavigation hides its back button.
class IPaperTypeSelectionScreen {
public:
    virtual ~IPaperTypeSelectionScreen() = default;
    virtual void setProductLks(const model::transient::ProductPriceBreaksLksPtr& productLks) = 0;
    virtual void disableBackNavigation() = 0;
};

// The calendar screens (start date and designer): the new calendar's
// document, or none for a saved calendar.
class ICalendarScreenController {
public:
    virtual ~ICalendarScreenController() = default;
    virtual void init(const std::shared_ptr<project_designer::views::containers::CalendarDataVO>& calendar) = 0;
};

// LogisticStoreController: the store to scroll to.
class ILogisticStoreScreen {
public:
    virtual ~ILogisticStoreScreen() = default;
    virtual void init(const std::shared_ptr<model::domain::Store>& previousSelection) = 0;
};

// ConfirmationScreenController: the order it confirms.
class IConfirmationScreen {
public:
    virtual ~IConfirmationScreen() = default;
    virtual void init(const model::transient::OrderPtr& order) = 0;
};

// A payment screen (AbstractPaymentController): whether the user may leave
// it for another flow; the answer may come later (a payment-status check).
class IPaymentScreen {
public:
    virtual ~IPaymentScreen() = default;
    virtual void navigateAwayRequested(std::function<void(bool allowed)> onRequestProcessed) = 0;
};

// LoginController: shows the guest button.
class ILoginScreen {
public:
    virtual ~ILoginScreen() = default;
    virtual void enableGuestLogin() = 0;
};

// SSOMissingDetailsController: the customer built from the sign-on's reply.
class ISSOMissingDetailsScreen {
public:
    virtual ~ISSOMissingDetailsScreen() = default;
    virtual void initWithCustomCustomer(const model::domain::CustomerPtr& customer) = 0;
};

// AddressBookEntryController: the address to edit (none: a new one).
class IAddressBookEntryScreen {
public:
    virtual ~IAddressBookEntryScreen() = default;
    virtual void setupForEditing(const std::shared_ptr<model::transient::Address>& address) = 0;
};

// OrderDetailController: the order chosen on the orders screen.
class IOrderDetailScreen {
public:
    virtual ~IOrderDetailScreen() = default;
    virtual void init(const ::ui::view::AdapterItem& order) = 0;
};

// SettingsController and ClearCacheController: show the cache size again.
class ISettingsScreen {
public:
    virtual ~ISettingsScreen() = default;
    virtual void updateClearCacheLabel() = 0;
};
class IClearCacheScreen {
public:
    virtual ~IClearCacheScreen() = default;
    virtual void updateClearCacheTitle() = 0;
};

}  // namespace mobile::controller::navDef
