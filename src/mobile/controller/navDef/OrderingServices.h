#pragma once

// What the product, cart, checkout and order flows use of the catalogue
// (14), the designers (15), the media and kiosk services (17), the upload
// control (18) and checkout (19), each the least the flows need, bound by
// the module that implements it.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/util/date/Date.h"
#include "mobile/controller/stock/StockCollaborators.h"
#include "mobile/model/domain/PageLayoutRecords.h"
#include "mobile/model/domain/Product.h"
#include "mobile/model/dataSources/IRemoteDataSource.h"
#include "mobile/model/domain/Store.h"
#include "mobile/model/transient/Address.h"
#include "mobile/model/transient/ProductLayoutOrganiser.h"
#include "mobile/model/transient/ProductPriceBreaksLks.h"
#include "mobile/service/remote/UpdateService.h"
#include "platform/core/Signal.h"
#include "ui/localization/ILocalizableWithParams.h"
#include "ui/localization/LocaleParam.h"

namespace mobile::controller::navDef {

// Completes products from the local database, one at a time for all
// callers; populate answers at once (within the call) for a populated
// product or a prints product. Every completion is told with its product.
class ProductPopulator {
public:
    virtual ~ProductPopulator() = default;
    virtual void populate(const std::shared_ptr<model::domain::Product>& product) = 0;
    virtual platform::Signal<std::shared_ptr<model::domain::Product>>& productPopulated() = 0;
};

// Makes the page-layout-group chooser of one product (ProductLayoutOrganiser).
class LayoutOrganisers {
public:
    virtual ~LayoutOrganisers() = default;
    virtual std::shared_ptr<model::transient::ProductLayoutOrganiser> make(
        const model::transient::ProductPriceBreaksLksPtr& product,
        const std::vector<std::shared_ptr<model::domain::PageLayoutGroup>>& pageLayoutsGroups) = 0;
};

// A localisable error: a locale key with its parameters.
struct LocalizedError {
    std::string key;
    ::ui::localization::LocaleParams params;
};

// The order transfer to the in-store kiosk. transferOrder always answers
// (success at once when the order was transferred already).
class OrderTransferService {
public:
    using Completion = std::function<void(bool success, const std::optional<LocalizedError>& error)>;
    virtual ~OrderTransferService() = default;
    virtual bool isOrderTransferred() const = 0;
    virtual void transferOrder(Completion onComplete) = 0;
    // Rebuilds the order from the cart with its transfer data: none, or why it cannot be built.
    virtual std::optional<LocalizedError> invalidateOrderTransfer() = 0;
    virtual void resetConnection() = 0;
    virtual void disconnect() = 0;
    // Looks for the kiosk of the current store's user group on the local
    // network and connects to it. Without a connection the error says why,
    // and userGroupId() names the user group of a kiosk of another store that
    // answered meanwhile (0 when none did).
    virtual void connect(Completion onComplete) = 0;
    virtual int32_t userGroupId() const = 0;
};

// One delivery, pick-up or e-mail option of the logistic choices (one
// implementation per ordering mode). Its title is its locale key, with the
// untranslated title as the string value; kiosk options also carry the
// key's parameters and a promised pick-up time.
class LogisticMethod : public ::ui::localization::ILocalizableWithParams {
public:
    static constexpr const char* TYPE_DELIVERY = "D";
    static constexpr const char* TYPE_PICKUP = "P";
    static constexpr const char* TYPE_EMAIL = "E";

    // The backend's id of the method; -1 for kiosk options.
    virtual int32_t logisticRemoteId() const = 0;
    // "D", "P" or "E"; empty when unknown.
    virtual std::string logisticType() const = 0;
    bool isPickup() const { return logisticType() == TYPE_PICKUP; }
    bool isDelivery() const { return logisticType() == TYPE_DELIVERY; }
    virtual bool isKiosk() const = 0;
    // The promised pick-up time (kiosk pick-ups only).
    virtual std::optional<common::util::date::Date> pickupDate() const = 0;
    virtual bool isPickupDateToday() const = 0;
    // The shipping cost shown, in currency units, not rounded.
    virtual double cost() const = 0;
    virtual bool isInternationalDelivery() const = 0;
    virtual int32_t totalTurnaroundMinutes() const = 0;
    virtual int32_t totalTurnaroundDays() const = 0;
    ::ui::localization::LocaleParams getLocaleParams() const override { return {}; }
};
using LogisticMethodPtr = std::shared_ptr<LogisticMethod>;

// The customer's delivery and pick-up choice (one model per app mode,
// shared across checkouts): the method, the store, the delivery address.
// clearChoices (of the stock pipeline's view) forgets the offered options,
// the selection, the address and the store.
class LogisticChoices : public controller::stock::LogisticChoices {
public:
    virtual LogisticMethodPtr selected() const = 0;
    virtual void setSelected(LogisticMethodPtr method) = 0;
    virtual std::shared_ptr<model::domain::Store> selectedStore() const = 0;
    virtual void setSelectedStore(std::shared_ptr<model::domain::Store> store) = 0;
    virtual std::shared_ptr<model::transient::Address> deliveryAddress() const = 0;
    virtual void setDeliveryAddress(std::shared_ptr<model::transient::Address> address) = 0;
    virtual std::vector<LogisticMethodPtr> choices() const = 0;
    // Selects the saved method when it is offered; a full restore also fills
    // in the delivery and drops the method when something is still missing.
    virtual void restoreFromPreferences(bool fullRestore = true) = 0;
    // Fills in the delivery address and store from the preferences.
    virtual void populateDelivery() = 0;
    virtual bool isAddressRequired() const = 0;
    virtual bool isStoreRequired() const = 0;
    // Set by a restore that selected an option; cleared by every setSelected.
    virtual bool isRestoredFromPreferences() const = 0;
};

// The payment methods, their order-record ids and codes.
enum class PaymentMethod { PAYPAL, VCS, DIBS, QUICKPAY, QUICKPAY_V10, PAYU, ADYEN, WINDCAVE, PAY_AT_STORE, ZERO_PAYMENT };

struct PaymentMethods {
    // The id written into the order's paymentMethodId (ADYEN shares PAYU's 17).
    static int32_t remoteId(PaymentMethod method);
    // "PayPal", ..., "payAtStore"; none for the zero payment.
    static std::optional<std::string> code(PaymentMethod method);
    // The method's payment screen ("PayPalController", ...).
    static std::string screen(PaymentMethod method);
};

// The payment methods offered for the cart's order and the one chosen.
class PaymentChoices {
public:
    virtual ~PaymentChoices() = default;
    virtual std::optional<PaymentMethod> selected() const = 0;
    virtual void setSelected(std::optional<PaymentMethod> method) = 0;
    // ZERO_PAYMENT alone for a total of 0; else the configured gateways in
    // their fixed order, then PAY_AT_STORE where enabled.
    virtual std::vector<PaymentMethod> options() const = 0;
};

// The design templates for the current cart item's first product
// (DesignTemplatesSource), a list source that also takes the print area its
// templates must fit. The other lists the flows load are the data sources
// mapped as IRemoteDataSource under their names ("LogisticsSource",
// "LogisticStoresSource", "AddressesSource", "OrdersSource", "CartItemsSource").
class DesignTemplateList : public model::dataSources::IRemoteDataSource {
public:
    using PrintArea = service::remote::PrintArea;
    virtual void setPrintArea(std::optional<PrintArea> area) = 0;
};

}  // namespace mobile::controller::navDef
