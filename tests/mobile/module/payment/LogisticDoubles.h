#pragma once

// A chosen logistic method and the choices holding it, for the payment
// tests, whether the method is a record of fields or an interface.

#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "common/util/date/Date.h"
#include "mobile/controller/navDef/OrderingServices.h"

namespace payment_test {

namespace nav = mobile::controller::navDef;

// A pick-up ("P") or delivery ("D") method, with its title.
template <class M = nav::LogisticMethod>
std::shared_ptr<M> logisticMethod(const std::string& type) {
    if constexpr (std::is_abstract_v<M>) {
        struct Method : M {
            std::string type;
            int32_t logisticRemoteId() const override { return 1; }
            std::string logisticType() const override { return type; }
            bool isKiosk() const override { return false; }
            std::optional<common::util::date::Date> pickupDate() const override { return std::nullopt; }
            bool isPickupDateToday() const override { return false; }
            double cost() const override { return 0; }
            bool isInternationalDelivery() const override { return false; }
            int32_t totalTurnaroundMinutes() const override { return 0; }
            int32_t totalTurnaroundDays() const override { return 0; }
            std::optional<std::string> getLocale() const override { return std::nullopt; }
            // A title as the backend's methods carry one (never the type letter).
            std::optional<std::string> getStringValue() const override {
                return type == "P" ? "Pick up at the store" : type == "D" ? "Standard delivery" : type;
            }
        };
        auto method = std::make_shared<Method>();
        method->type = type;
        return method;
    } else {
        auto method = std::make_shared<M>();
        method->isPickup = type == "P";
        method->isDelivery = type == "D";
        return method;
    }
}

// The choices: a selected method, a store and an address, nothing else.
struct ChosenLogistics : nav::LogisticChoices {
    nav::LogisticMethodPtr method;
    std::shared_ptr<mobile::model::domain::Store> store;
    std::shared_ptr<mobile::model::transient::Address> address;
    nav::LogisticMethodPtr selected() const override { return method; }
    void setSelected(nav::LogisticMethodPtr m) override { method = std::move(m); }
    std::shared_ptr<mobile::model::domain::Store> selectedStore() const override { return store; }
    void setSelectedStore(std::shared_ptr<mobile::model::domain::Store> s) override { store = std::move(s); }
    std::shared_ptr<mobile::model::transient::Address> deliveryAddress() const override { return address; }
    void setDeliveryAddress(std::shared_ptr<mobile::model::transient::Address> a) override { address = std::move(a); }
    std::vector<nav::LogisticMethodPtr> choices() const override { return {}; }
    void restoreFromPreferences(bool) override {}
    void populateDelivery() override {}
    bool isAddressRequired() const override { return false; }
    bool isStoreRequired() const override { return false; }
    // Of the choices' fuller form; nothing here.
    void clearChoices() {}  // NOLINT: overrides where the base declares it
    bool isRestoredFromPreferences() const { return false; }
};

}  // namespace payment_test
