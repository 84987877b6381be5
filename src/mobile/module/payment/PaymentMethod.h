#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "mobile/controller/navDef/OrderingServices.h"
#include "mobile/controller/stock/StockCollaborators.h"
#include "mobile/model/domain/GeneralSettings.h"

namespace platform {
class Injector;
}
namespace mobile::model {
class ShoppingCart;
class Stock;
}
namespace mobile::service::local {
class ApplicationProperties;
}

namespace mobile::module::payment {

using controller::navDef::PaymentMethod;
using controller::navDef::PaymentMethods;
using PaymentConfigPtr = std::shared_ptr<model::domain::PaymentConfig>;

// What the payment screens know of a method beyond its code, remote id and
// screen (controller::navDef::PaymentMethods): its built-in logo (an
// AssetLibrary name, "" for none), its name in the backend's payment routes
// ("" for none), its info line's locale key ("" for none) and whether its
// payment status is polled.
struct PaymentMethodFacts {
    std::string logo;
    std::string serverName;
    std::string infoLocale;
    bool paymentCheckRequired = false;
};
const PaymentMethodFacts& facts(PaymentMethod method);

// The gateways in the order they are offered.
const std::vector<PaymentMethod>& gatewayOrder();

// The methods offered for the cart's current order and the one chosen, with
// the retailer's configuration of each gateway (from the stock's payment
// settings; pay at store and the zero payment never have one).
//
// - An order whose total is exactly 0 offers the zero payment alone.
// - Otherwise the configured gateways in gatewayOrder(), then pay at store
//   when the app is in the in-store mode and no gateway is configured, or
//   when a logistic method is chosen and the settings allow paying at the
//   store for a pick-up (payAtStoreEnabled) or a delivery
//   (payAtStoreDeliveryEnabled) as that method is one.
// - The list may be empty. It is worked out anew at every read.
class PaymentChoices : public controller::navDef::PaymentChoices, public controller::stock::PaymentMethodConfigs {
public:
    explicit PaymentChoices(platform::Injector& injector);

    std::optional<PaymentMethod> selected() const override { return selected_; }
    void setSelected(std::optional<PaymentMethod> method) override { selected_ = method; }
    std::vector<PaymentMethod> options() const override;
    bool isPaymentSupported() const { return true; }

    // A null configuration takes the method's away; an unknown code is ignored.
    void updateConfig(const std::string& methodCode, PaymentConfigPtr config) override;
    PaymentConfigPtr config(PaymentMethod method) const;

private:
    std::shared_ptr<model::ShoppingCart> cart_;
    std::shared_ptr<model::Stock> stock_;
    platform::Injector& injector_;
    std::shared_ptr<service::local::ApplicationProperties> properties_;
    std::map<PaymentMethod, PaymentConfigPtr> configs_;
    std::optional<PaymentMethod> selected_;
};

}  // namespace mobile::module::payment
