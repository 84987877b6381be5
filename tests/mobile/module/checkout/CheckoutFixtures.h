#pragma once

// The models an order creator and the logistic choices read, over a real
// cart and stock, with the choice and the payment set by hand.

#include <memory>
#include <string>
#include <vector>

#include "mobile/controller/navDef/OrderingServices.h"
#include "mobile/model/Account.h"
#include "mobile/model/ConnectionStatus.h"
#include "mobile/model/GuestAccount.h"
#include "mobile/model/ShoppingCart.h"
#include "mobile/model/Stock.h"
#include "mobile/model/domain/GeneralSettings.h"
#include "mobile/model/domain/Logistic.h"
#include "mobile/model/domain/Maincat.h"
#include "mobile/model/domain/SavedCartItem.h"
#include "mobile/model/domain/Store.h"
#include "mobile/model/transient/Address.h"
#include "mobile/model/transient/CartItemFixtures.h"
#include "mobile/service/local/ApplicationProperties.h"
#include "platform/core/EventDispatcher.h"
#include "platform/framework/Injector.h"

namespace checkout_test {

namespace nav = mobile::controller::navDef;
using mobile::model::domain::Logistic;
using mobile::model::domain::Maincat;
using mobile::model::domain::Store;
using mobile::model::transient::Address;
using mobile::model::transient::CartItemPtr;

// An option of a given type and method id.
class Method : public nav::LogisticMethod {
public:
    // Only the type and the id vary. The other answers are fixed: no cost, no pickup date, no
    // turnaround and no international delivery.
    Method(std::string type, int32_t id = 7) : type_(std::move(type)), id_(id) {}
    int32_t logisticRemoteId() const override { return id_; }
    std::string logisticType() const override { return type_; }
    bool isKiosk() const override { return false; }
    std::optional<common::util::date::Date> pickupDate() const override { return std::nullopt; }
    bool isPickupDateToday() const override { return false; }
    double cost() const override { return 0; }
    bool isInternationalDelivery() const override { return false; }
    int32_t totalTurnaroundMinutes() const override { return 0; }
    int32_t totalTurnaroundDays() const override { return 0; }
    // The locale and the string value both repeat the type, so a "D" method reports "D" for each.
    std::optional<std::string> getLocale() const override { return type_; }
    std::optional<std::string> getStringValue() const override { return type_; }

private:
    std::string type_;
    int32_t id_;
};

// Reports being offline at all times, whatever the network of the machine running the tests.
class NoConnection : public mobile::model::ConnectionStatus {
public:
    bool hasConnection() const override { return false; }
};

// The choice as the selection flow leaves it.
class HeldChoices : public nav::LogisticChoices {
public:
    // Tests may write these fields directly or use the setters; both change the same state. All
    // three start as null, which means nothing has been chosen.
    nav::LogisticMethodPtr method;
    std::shared_ptr<Store> store;
    std::shared_ptr<Address> address;
    nav::LogisticMethodPtr selected() const override { return method; }
    void setSelected(nav::LogisticMethodPtr m) override { method = std::move(m); }
    std::shared_ptr<Store> selectedStore() const override { return store; }
    void setSelectedStore(std::shared_ptr<Store> s) override { store = std::move(s); }
    std::shared_ptr<Address> deliveryAddress() const override { return address; }
    void setDeliveryAddress(std::shared_ptr<Address> a) override { address = std::move(a); }
    std::vector<nav::LogisticMethodPtr> choices() const override { return {}; }
    // This and the other empty overrides change nothing, so a choice set by a test stays in place
    // even after clearChoices().
    void restoreFromPreferences(bool) override {}
    void populateDelivery() override {}
    bool isAddressRequired() const override { return false; }
    bool isStoreRequired() const override { return false; }
    bool isRestoredFromPreferences() const override { return false; }
    void clearChoices() override {}
};

// Holds the payment method given to it without checking it against options(), which is empty.
// Until one is set, selected() returns no value.
class HeldPayment : public nav::PaymentChoices {
public:
    std::optional<nav::PaymentMethod> method;
    std::optional<nav::PaymentMethod> selected() const override { return method; }
    void setSelected(std::optional<nav::PaymentMethod> m) override { method = m; }
    std::vector<nav::PaymentMethod> options() const override { return {}; }
};

// A delivery price left out is NaN rather than 0, so it stays distinct from free delivery. NaN is
// not equal even to itself, so it has to be tested with isnan and not with ==.
inline std::shared_ptr<Maincat> maincat(const std::string& code, double deliveryPrice = NAN, int32_t turnaroundHours = 0) {
    auto m = std::make_shared<Maincat>();
    m->code = code;
    m->description = code;
    m->deliveryPrice = deliveryPrice;
    m->maximumTurnaroundDays = turnaroundHours;
    return m;
}

// The name and the code follow from the method id: row(7, "C", 1, 5.0) is called "Method 7" with
// the code "method7" and has type "D". Rows for pickup have to pass their type explicitly.
inline std::shared_ptr<Logistic> row(int32_t method, const std::string& maincat, int32_t qty, double cost,
                                     const std::string& type = "D", int32_t turnaroundHours = 0) {
    return std::make_shared<Logistic>(cost, "Method " + std::to_string(method), "method" + std::to_string(method), false,
                                      method, type, maincat, 0, qty, turnaroundHours);
}

// The composition: bus, stock (tax-exclusive 10 %, main categories C, D
// and F), cart, account with a registered customer, choice and payment.
class CheckoutModels {
public:
    // The order matters: each model is built from the injector and then mapped for those after it,
    // so a new model belongs below everything it looks up. The choices and payment fields already
    // exist here, as member initialisers run before the constructor body.
    CheckoutModels() {
        injector.mapValue(std::make_shared<platform::EventDispatcher>());
        stock = std::make_shared<mobile::model::Stock>(injector);
        injector.mapValue(stock);
        cart_test::mapCartServices(injector);
        // The object is also kept as a field, so a test can reach the settings that were handed to
        // the stock.
        settings = std::make_shared<mobile::model::domain::GeneralSettings>(false, 10.0);
        stock->setGeneralSettings(settings);
        stock->setMaincats(std::make_shared<std::vector<std::shared_ptr<Maincat>>>(
            std::vector<std::shared_ptr<Maincat>>{maincat("C"), maincat("D"), maincat("F")}));
        cart = std::make_shared<mobile::model::ShoppingCart>(injector);
        injector.mapValue(cart);
        account = std::make_shared<mobile::model::Account>(injector);
        injector.mapValue(account);
        injector.mapValue<mobile::model::ConnectionStatus>(std::make_shared<NoConnection>());
        guest = std::make_shared<mobile::model::GuestAccount>(injector);
        injector.mapValue(guest);
        customer = std::make_shared<mobile::model::domain::Customer>(42, "ada@example.com", "Ada", "Lovelace");
        account->setCustomer(customer);
        // Mapped under the interfaces, while the fields keep the concrete types. Tests can thus
        // set members that the interfaces do not offer.
        injector.mapValue<nav::LogisticChoices>(choices);
        injector.mapValue<nav::PaymentChoices>(payment);
        properties = injector.get<mobile::service::local::ApplicationProperties>();
    }

    // A stored item in the cart with a design.
    CartItemPtr add(int32_t productId, std::vector<std::pair<int32_t, double>> breaks, int32_t quantity,
                    const std::string& code = "C") {
        // The code should be one of the main categories given to the stock in the constructor, C,
        // D or F, unless a test sets others.
        auto item = cart->addCartItem(cart_test::product(productId, breaks, code));
        // A blank saved record is enough to make the item differ from one that was never saved.
        item->savedCartItem = std::make_shared<mobile::model::domain::SavedCartItem>();
        item->setQuantity(quantity);
        item->restoreModuleDataXML(cart_test::xml("<module/>"));
        return item;
    }
    void setRows(std::vector<std::shared_ptr<Logistic>> rows) {
        stock->setLogistics(std::make_shared<std::vector<std::shared_ptr<Logistic>>>(std::move(rows)));
    }
    // Sets the method and the address but leaves any store from an earlier pickUpAt() in place.
    // The default id 7 matches rows built with row(7, ...).
    void deliverTo(std::shared_ptr<Address> address, int32_t method = 7) {
        choices->method = std::make_shared<Method>("D", method);
        choices->address = std::move(address);
    }
    // The counterpart for pickup: type "P", default id 8, and an address set earlier is kept.
    void pickUpAt(std::shared_ptr<Store> store, int32_t method = 8) {
        choices->method = std::make_shared<Method>("P", method);
        choices->store = std::move(store);
    }
    // Each call makes a new object, so a test may alter its address without touching another. Only
    // the country argument varies: the country name remains "Australia" even when another code is
    // passed.
    static std::shared_ptr<Address> homeAddress(int32_t remoteId = 55, const std::string& country = "AU") {
        auto a = std::make_shared<Address>(remoteId, "1 Main St", "", "Australia", country, "Home", "ada@example.com",
                                           "Ada", "Lovelace", "2000", "NSW", "Sydney");
        a->title = "Ms";
        a->phoneNumber = "02 1234";
        return a;
    }

    // Declared first, so it is constructed before the models that take it and destroyed after the
    // other fields have been released.
    platform::Injector injector;
    std::shared_ptr<mobile::model::Stock> stock;
    std::shared_ptr<mobile::model::domain::GeneralSettings> settings;
    std::shared_ptr<mobile::model::ShoppingCart> cart;
    std::shared_ptr<mobile::model::Account> account;
    std::shared_ptr<mobile::model::GuestAccount> guest;
    std::shared_ptr<mobile::model::domain::Customer> customer;
    std::shared_ptr<HeldChoices> choices = std::make_shared<HeldChoices>();
    std::shared_ptr<HeldPayment> payment = std::make_shared<HeldPayment>();
    std::shared_ptr<mobile::service::local::ApplicationProperties> properties;
};

}  // namespace checkout_test
