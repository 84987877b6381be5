#pragma once

#include <functional>
#include <string>

#include "platform/core/Value.h"

namespace mobile::model {
class Account;
class ShoppingCart;
class Stock;
}
namespace mobile::model::transient {
class Order;
}
namespace mobile::controller::navDef {
class LogisticChoices;
}
namespace mobile::model::domain {
class PaymentConfig;
}

namespace mobile::module::payment {

// The order data the payment calls send. Amounts are rounded to the
// currency's decimals and written as decimal text with exactly that many
// decimals (no thousands separator).
class PaymentOrderCreator {
public:
    PaymentOrderCreator() = delete;

    // The gateways' payment order: `orderId`, `paymentTotal` (the total less
    // shipping), `currencyCode`, `shippingTotal` and `taxTotal` (0 when
    // prices include tax). Null without a current order.
    static platform::Value getOrder(const model::Stock& stock, const model::ShoppingCart& cart);

    // The text of a locale key, or `fallback` when it has none.
    using Texts = std::function<std::string(const std::string& key, const std::string& fallback)>;
    // PayPal's SetExpressCheckout fields for the order: the addresses (the
    // backend's base address with PayPal's paths), the locale and ship-to
    // fields (a delivery: some job delivered and an address chosen), one
    // line item per order line (extra pages inside their master line; the
    // quantity in the name), the surcharge as the last item, and the sums.
    // The line taxes are corrected on the last item so that they add up to
    // the rounded tax sum; lines summing to nothing take one cent from the
    // shipping. Null without an order.
    static platform::Value getPayPalOrder(const model::Stock& stock, const std::string& baseUrl,
                                          const model::Account& account, const model::transient::Order* order,
                                          const controller::navDef::LogisticChoices* logistics,
                                          const model::domain::PaymentConfig& paypal, const Texts& texts);
};

}  // namespace mobile::module::payment
