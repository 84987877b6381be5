#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "mobile/controller/navDef/OrderingServices.h"
#include "mobile/module/checkout/LogisticGroup.h"

namespace platform {
class Injector;
}
namespace mobile::model {
class Account;
class ShoppingCart;
class Stock;
}  // namespace mobile::model

namespace mobile::module::checkout {

// A customer preference read as a remembered id: none unless it reads as a
// positive integer.
std::optional<int32_t> rememberedId(model::Account& account, const char* name);

// The logistic choice of the standard mode. An option is offered for every
// logistic method with at least one row for each main category of the
// cart's valid items, in the order the methods first appear among the
// stock's rows; the options are built at the first read of choices() after
// construction or clearChoices() and then kept. The choice is remembered in
// the customer's preferences (method, delivery address, store).
class OnlineLogisticChoices : public controller::navDef::LogisticChoices {
public:
    using LogisticMethodPtr = controller::navDef::LogisticMethodPtr;

    explicit OnlineLogisticChoices(platform::Injector& injector);

    LogisticMethodPtr selected() const override { return selected_; }
    // Keeps only an option of this mode (a LogisticGroup); clears the restored flag.
    void setSelected(LogisticMethodPtr method) override;
    std::shared_ptr<model::domain::Store> selectedStore() const override { return store_; }
    void setSelectedStore(std::shared_ptr<model::domain::Store> store) override { store_ = std::move(store); }
    std::shared_ptr<model::transient::Address> deliveryAddress() const override { return address_; }
    void setDeliveryAddress(std::shared_ptr<model::transient::Address> address) override { address_ = std::move(address); }
    std::vector<LogisticMethodPtr> choices() const override;
    void restoreFromPreferences(bool fullRestore = true) override;
    void populateDelivery() override;
    bool isAddressRequired() const override;
    bool isStoreRequired() const override;
    // Leaves the restored flag as it is.
    void clearChoices() override;
    bool isRestoredFromPreferences() const override { return restored_; }

    // How many times the options were built (once per clear).
    int builds() const { return builds_; }

private:
    std::vector<LogisticMethodPtr> build() const;
    bool isValidAddress(const model::transient::Address* address) const;
    void restoreStore();
    std::vector<std::shared_ptr<model::domain::Store>> heldStores() const;

    platform::Injector& injector_;
    std::shared_ptr<model::Account> account_;
    std::shared_ptr<model::Stock> stock_;
    std::shared_ptr<model::ShoppingCart> cart_;
    bool restored_ = false;
    LogisticMethodPtr selected_;
    mutable std::optional<std::vector<LogisticMethodPtr>> choices_;
    mutable int builds_ = 0;
    std::shared_ptr<model::transient::Address> address_;
    std::shared_ptr<model::domain::Store> store_;
};

}  // namespace mobile::module::checkout
