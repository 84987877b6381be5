/*
 * Builds the property objects that describe an order on its way through checkout and payment. The
 * file-local helpers clean amounts, add tax, copy a location and sum up the lines;
 * getCheckoutProperties() puts them together for the checkout events, while the payment events
 * build smaller objects. The values are read from the order and the choices during construction,
 * so an event must be created while they still hold the state to report. Sending happens
 * separately, through track().
 */
#include "mobile/module/analytics/events/MPCheckoutEvents.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "common/util/string/StringUtil.h"
#include "mobile/model/transient/JobDetail.h"
#include "mobile/model/transient/Order.h"
#include "mobile/model/transient/ProductPriceBreaksLks.h"
#include "mobile/module/analytics/events/MPWorkflowMode.h"
#include "mobile/module/analytics/events/CheckoutValues.h"

namespace mobile::module::analytics::events {

using model::transient::Order;
using platform::Value;

namespace {
// An amount the order has not set yet counts as nothing.
double amount(double value) { return std::isnan(value) ? 0.0 : value; }
// NaN is replaced before rounding, so an unset amount is reported as 0 and NaN does not reach the
// properties.
double roundedPrice(double value) { return model::transient::ProductPriceBreaksLks::cleanPrice(amount(value)); }

// Each part is checked for NaN on its own, because one NaN would make the whole sum NaN. With
// tax-exclusive prices, a fee of 10 with tax 1 gives 11, and with an unset tax 10.
double withTax(const Order& order, double price, double tax) {
    return order.taxInclusive ? amount(price) : amount(price) + amount(tax);
}

// A template, so that the chosen store and the delivery address can share it; the type needs only
// these four fields.
template <class Place>
void setLocation(Value& props, const Place& place) {
    props.set("postcode", place.postCode);
    props.set("country", place.countryCode);
    props.set("state", place.state);
    props.set("suburb", place.suburb);
}

// Lines of 2 in category A, 1 in B and 3 in A give numItems 6 and maincats [A, B]. Null jobs, null
// lines and lines that are not master products count towards neither.
void setItems(Value& props, const Order& order) {
    int numItems = 0;
    std::vector<std::string> codes;
    for (const auto& job : order.jobs()) {
        if (!job) continue;
        for (const auto& line : job->jobDetails) {
            if (!line || !line->isMasterProduct()) continue;
            numItems += line->getQuantity();
            auto code = line->maincatCode();
            // A linear search in a vector, not a set, keeps the order of first appearance.
            if (std::find(codes.begin(), codes.end(), code) == codes.end()) codes.push_back(code);
        }
    }
    auto maincats = Value::array();
    for (auto& code : codes) maincats.push(std::move(code));
    props.set("numItems", numItems);
    props.set("maincats", std::move(maincats));
}
}  // namespace

MPCheckoutEvent::MPCheckoutEvent(std::string eventName, Value props)
    : MPTrackableEvent(std::move(eventName), std::move(props)) {}

// Static, since the derived constructors call it in their initialiser lists, before the base
// object exists.
Value MPCheckoutEvent::getCheckoutProperties(const Order& order, const LogisticChoices& logisticChoices,
                                             bool logisticsOnly) {
    auto props = Value::object();
    props.set("logisticType", order.isDelivery ? "delivery" : "pickup");
    props.set("logisticPrice", roundedPrice(withTax(order, order.shippingFee, order.shippingFeeTax)));
    // Without a chosen store or an address the location keys are left out, not sent empty.
    if (!order.isDelivery && logisticChoices.selectedStore) {
        props.set("store", logisticChoices.selectedStore->business);
        setLocation(props, *logisticChoices.selectedStore);
    } else if (order.isDelivery && logisticChoices.deliveryAddress) {
        setLocation(props, *logisticChoices.deliveryAddress);
    }
    // The logistics keys must be set above this return and the order's totals below it, or
    // MPLogisticsSelected would carry the wrong set.
    if (logisticsOnly) return props;
    setItems(props, order);
    props.set("orderTotal", roundedPrice(withTax(order, order.orderTotal, order.orderTaxTotal)));
    props.set("imagesSelected", order.imagesSelectedTotal);
    props.set("imagesUsed", order.imagesUsedTotal);
    // The promotions decide first: without one the discount is 0 whatever promoDiscountTotal
    // holds.
    props.set("promoDiscount", order.getPromotions().empty() ? 0.0 : roundedPrice(order.promoDiscountTotal));
    return props;
}

MPCheckoutStarted::MPCheckoutStarted(const Order& order, const LogisticChoices& logisticChoices)
    : MPCheckoutEvent(NAME, getCheckoutProperties(order, logisticChoices)) {}

MPLogisticsSelected::MPLogisticsSelected(const Order& order, const LogisticChoices& logisticChoices, bool isCheckoutUpdate)
    : MPCheckoutEvent(NAME, getCheckoutProperties(order, logisticChoices, true)) {
    // Added once the base holds the shared properties. The order of the tests matters: an update
    // from checkout wins even when the choices were also restored from the preferences.
    mutableProps().set("workflowMode", isCheckoutUpdate                         ? MPWorkflowMode::FROM_CHECKOUT
                                       : logisticChoices.isRestoredFromPreferences ? MPWorkflowMode::PRE_POPULATED
                                                                                 : MPWorkflowMode::FIRST_TIME);
}

MPCheckoutAbandoned::MPCheckoutAbandoned(const Order& order, const LogisticChoices& logisticChoices)
    : MPCheckoutEvent(NAME, getCheckoutProperties(order, logisticChoices)) {}

MPCheckoutComplete::MPCheckoutComplete(const Order& order, const LogisticChoices& logisticChoices)
    : MPCheckoutEvent(NAME, getCheckoutProperties(order, logisticChoices)) {}

// The two special methods are matched before the code is used, so their own codes do not appear in
// the events.
std::string paymentMethodName(const PaymentMethod& method) {
    if (method == PaymentMethod::PAY_AT_STORE) return "pay at store";
    if (method == PaymentMethod::ZERO_PAYMENT) return "zero payment";
    return method.code;
}

// Uses the same total calculation as getCheckoutProperties(), so the two events agree for an
// unchanged order; change both together.
MPPaymentSelected::MPPaymentSelected(const Order& order, const PaymentMethod& paymentMethod)
    : MPTrackableEvent(NAME, Value::object({{"orderTotal", roundedPrice(withTax(order, order.orderTotal, order.orderTaxTotal))},
                                            {"paymentMethod", paymentMethodName(paymentMethod)}})) {}

// The error is sent as given; a caller wanting a reason in it calls joined() first.
MPPaymentError::MPPaymentError(const PaymentMethod& paymentMethod, const std::string& error)
    : MPTrackableEvent(NAME, Value::object({{"paymentMethod", paymentMethodName(paymentMethod)}, {"error", error}})) {}

std::string MPPaymentError::joined(const std::string& error, const std::string& reason) {
    return common::util::string::StringUtil::joinText(" - ", error, reason);
}

}  // namespace mobile::module::analytics::events
