#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/util/date/Date.h"
#include "mobile/controller/navDef/OrderingServices.h"

namespace platform {
class Injector;
}
namespace mobile::model {
class Account;
class GuestAccount;
class ShoppingCart;
class Stock;
}  // namespace mobile::model
namespace mobile::service::local {
class ApplicationProperties;
}

namespace mobile::module::checkout {

// A locale key with its parameters, as one parameter of another key.
class LocalizedKey final : public ::ui::localization::ILocalizableWithParams {
public:
    LocalizedKey(std::string key, ::ui::localization::LocaleParams params) : key_(std::move(key)), params_(std::move(params)) {}
    std::optional<std::string> getLocale() const override { return key_; }
    std::optional<std::string> getStringValue() const override { return key_; }
    ::ui::localization::LocaleParams getLocaleParams() const override { return params_; }

private:
    std::string key_;
    ::ui::localization::LocaleParams params_;
};

// One option of the in-store mode: a pick-up at a promised time or a
// delivery; never international, no backend method id (-1). Its title key
// is its own untranslated text.
class KioskLogistic final : public controller::navDef::LogisticMethod {
public:
    KioskLogistic(std::string type, double cost, int32_t turnaroundMinutes,
                  std::optional<common::util::date::Date> pickupDate = std::nullopt, bool pickupDateToday = false)
        : type_(std::move(type)), cost_(cost), minutes_(turnaroundMinutes), pickupDate_(pickupDate),
          today_(pickupDateToday) {}

    void setLocalizedDescription(std::string locale, ::ui::localization::LocaleParams params = {}) {
        locale_ = std::move(locale);
        params_ = std::move(params);
    }

    int32_t logisticRemoteId() const override { return -1; }
    std::string logisticType() const override { return type_; }
    bool isKiosk() const override { return true; }
    std::optional<common::util::date::Date> pickupDate() const override { return pickupDate_; }
    bool isPickupDateToday() const override { return today_; }
    double cost() const override { return cost_; }
    bool isInternationalDelivery() const override { return false; }
    int32_t totalTurnaroundMinutes() const override { return minutes_; }
    // Whole days, the fraction dropped.
    int32_t totalTurnaroundDays() const override { return minutes_ / 1440; }
    std::optional<std::string> getLocale() const override { return locale_; }
    std::optional<std::string> getStringValue() const override { return locale_; }
    ::ui::localization::LocaleParams getLocaleParams() const override { return params_; }

private:
    std::string type_;
    double cost_;
    int32_t minutes_;
    std::optional<common::util::date::Date> pickupDate_;
    bool today_;
    std::string locale_;
    ::ui::localization::LocaleParams params_;
};

// The logistic choice of the in-store mode, computed on the device from the
// cart's products and the store's trading hours: up to three pick-up times
// (the first after the longest turnaround, then two hours apart, each moved
// to the next open day's opening when it reaches closing), then a delivery
// when every product can be delivered. Built once per clear and held (the
// times do not move). The store is always the app's; no preference but the
// delivery address is read.
class KioskLogisticChoices : public controller::navDef::LogisticChoices {
public:
    using LogisticMethodPtr = controller::navDef::LogisticMethodPtr;
    using Clock = std::function<common::util::date::Date()>;

    explicit KioskLogisticChoices(platform::Injector& injector);

    LogisticMethodPtr selected() const override { return selected_; }
    void setSelected(LogisticMethodPtr method) override;
    // The app's current store; setting it is ignored.
    std::shared_ptr<model::domain::Store> selectedStore() const override;
    void setSelectedStore(std::shared_ptr<model::domain::Store>) override {}
    std::shared_ptr<model::transient::Address> deliveryAddress() const override { return address_; }
    void setDeliveryAddress(std::shared_ptr<model::transient::Address> address) override { address_ = std::move(address); }
    std::vector<LogisticMethodPtr> choices() const override;
    // Rebuilds the options; selects a single pick-up option by itself.
    void restoreFromPreferences(bool fullRestore = true) override;
    void populateDelivery() override;
    bool isAddressRequired() const override { return selected_ && selected_->isDelivery() && !address_; }
    bool isStoreRequired() const override { return false; }
    void clearChoices() override;
    bool isRestoredFromPreferences() const override { return restored_; }

    // The time the options are measured from (the application clock by default).
    void setClock(Clock clock) { clock_ = std::move(clock); }

private:
    std::vector<LogisticMethodPtr> build() const;
    std::shared_ptr<KioskLogistic> pickupAfter(common::util::date::Date start, int32_t minutes,
                                               common::util::date::Date now) const;
    bool isValidAddress(const model::transient::Address* address) const;

    std::shared_ptr<model::Stock> stock_;
    std::shared_ptr<model::ShoppingCart> cart_;
    std::shared_ptr<model::Account> account_;
    platform::Injector& injector_;
    std::shared_ptr<service::local::ApplicationProperties> properties_;
    Clock clock_;
    bool restored_ = false;
    mutable std::optional<std::vector<LogisticMethodPtr>> choices_;
    LogisticMethodPtr selected_;
    std::shared_ptr<model::transient::Address> address_;
};

}  // namespace mobile::module::checkout
