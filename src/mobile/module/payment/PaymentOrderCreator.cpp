/*
 * Turns an order into the data the payment calls send: a short summary of totals, and the full set
 * of PayPal checkout fields with one numbered item per order line. Both read currency, decimal
 * places and tax mode from the stock's general settings, falling back to two places and
 * tax-inclusive prices. Amounts are summed unrounded and rounded when written, so the PayPal part
 * finishes by correcting the item taxes to agree with the total. Neither function changes the
 * order.
 */
#include "mobile/module/payment/PaymentOrderCreator.h"

#include <cmath>
#include <string>

#include "common/util/maths/Num.h"
#include "mobile/controller/navDef/OrderingServices.h"
#include "mobile/model/Account.h"
#include "mobile/model/ShoppingCart.h"
#include "mobile/model/Stock.h"
#include "mobile/model/domain/GeneralSettings.h"
#include "mobile/model/transient/JobDetail.h"

namespace mobile::module::payment {

using common::util::maths::Num;
using platform::Value;

Value PaymentOrderCreator::getOrder(const model::Stock& stock, const model::ShoppingCart& cart) {
    auto order = cart.order();
    // Without an order the result is a null value rather than an object of zeros, so callers can
    // tell the two apart.
    if (!order) return Value(nullptr);
    auto settings = stock.generalSettings();
    const int places = settings ? settings->currencyDecimalPlaces : 2;
    const bool taxInclusive = settings ? settings->taxInclusive : true;
    // NaN stands for an amount that isn't known and is written as 0, since it would otherwise
    // spread through each sum it enters.
    auto money = [places](double amount) { return Num::roundNearest(std::isnan(amount) ? 0 : amount, places); };
    const double shipping = std::isnan(order->shippingFee) ? 0 : order->shippingFee;
    // The payment total leaves shipping out, as that has its own field: a total of 25 with 5
    // shipping gives 20 and 5. The tax is reported as 0 when prices already include it.
    return Value::object({{"orderId", order->orderRemoteId},
                          {"paymentTotal", money(order->orderTotal - shipping)},
                          {"currencyCode", settings ? settings->currencyCode : std::string()},
                          {"shippingTotal", money(shipping)},
                          {"taxTotal", taxInclusive ? money(0) : money(order->orderTaxTotal)}});
}

namespace {

double orZero(double v) { return std::isnan(v) ? 0 : v; }

// The rounded text of an amount, and that text read back as a number.
struct Money {
    int places;
    std::string text(double amount) const { return Num::roundNearest(orZero(amount), places); }
    // Gives the value as the receiver will read it, for example 1.67 for 1.666 at two places, so
    // that rounded amounts can be added up and compared.
    double number(double amount) const { return std::stod(text(amount)); }
};

std::string firstNonEmpty(std::initializer_list<std::string> texts) {
    for (const auto& text : texts)
        if (!text.empty()) return text;
    return "";
}

}  // namespace

Value PaymentOrderCreator::getPayPalOrder(const model::Stock& stock, const std::string& baseUrl,
                                          const model::Account& account, const model::transient::Order* order,
                                          const controller::navDef::LogisticChoices* logistics,
                                          const model::domain::PaymentConfig& paypal, const Texts& texts) {
    if (!order) return Value(nullptr);
    auto settings = stock.generalSettings();
    const Money money{settings ? settings->currencyDecimalPlaces : 2};
    const bool inclusive = settings ? settings->taxInclusive : true;
    auto address = logistics ? logistics->deliveryAddress() : nullptr;
    auto store = logistics ? logistics->selectedStore() : nullptr;
    bool delivered = false;
    // One job with logistic method "D" makes the whole order a delivery. Without an address it is
    // still sent as NOSHIPPING, which also keeps address from being read when null.
    for (const auto& job : order->jobs()) delivered = delivered || (job && job->logisticMethod == "D");
    const bool delivery = delivered && address;
    auto customer = account.customer();

    Value r = Value::object();
    r.set("SOLUTIONTYPE", "Sole");
    r.set("LANDINGPAGE", "Billing");
    r.set("RETURNURL", baseUrl + paypal.returnPath);
    r.set("CANCELURL", baseUrl + paypal.cancelPath);
    r.set("PAYMENTREQUEST_0_NOTIFYURL", baseUrl + paypal.notifyPath);
    r.set("ADDROVERRIDE", 1);
    // The first country code found wins: delivery address, chosen store, the retailer's default,
    // then "AU". A pick-up at a store with code "NZ" gives "NZ", whatever the default is.
    const std::string locale = firstNonEmpty({delivery ? address->countryCode : std::string(),
                                              store ? store->countryCode : std::string(),
                                              settings ? settings->defaultCountryCode : std::string(), "AU"});
    r.set("LOCALECODE", locale);
    r.set("PAYMENTREQUEST_0_SHIPTOCOUNTRYCODE", locale);
    r.set("EMAIL", customer ? customer->emailAddress : std::string());
    if (delivery) {
        // Street, city and state are sent as a single space when empty, so these fields are never
        // blank texts. The second street line and the postcode go out as they are.
        auto blankIfEmpty = [](const std::string& t) { return t.empty() ? std::string(" ") : t; };
        r.set("PAYMENTREQUEST_0_SHIPTONAME",
              (customer ? customer->firstName : std::string()) + " " + (customer ? customer->lastName : std::string()));
        r.set("PAYMENTREQUEST_0_SHIPTOSTREET", blankIfEmpty(address->addressLineOne));
        r.set("PAYMENTREQUEST_0_SHIPTOSTREET2", address->addressLineTwo);
        r.set("PAYMENTREQUEST_0_SHIPTOCITY", blankIfEmpty(address->suburb));
        r.set("PAYMENTREQUEST_0_SHIPTOSTATE", blankIfEmpty(address->state));
        r.set("PAYMENTREQUEST_0_SHIPTOZIP", address->postCode);
    } else {
        r.set("NOSHIPPING", 1);
    }
    r.set("BRANDNAME", paypal.accountEmail);
    r.set("PAYMENTREQUEST_0_CURRENCYCODE", settings ? settings->currencyCode : std::string());
    r.set("PAYMENTREQUEST_0_CUSTOM", order->orderRemoteId);
    r.set("PAYMENTREQUEST_0_INVNUM", order->orderRemoteId);

    // n is the zero-based suffix of the field names, while the item number written is n + 1. After
    // the last item it equals the item count, so n - 1 names the last one.
    int n = 0;
    double itemSum = 0, taxSum = 0, roundedTaxes = 0, lastTax = 0;
    auto item = [&](const std::string& name, double amount, double tax) {
        const std::string i = std::to_string(n);
        r.set("L_PAYMENTREQUEST_0_NUMBER" + i, n + 1);
        r.set("L_PAYMENTREQUEST_0_NAME" + i, name);
        r.set("L_PAYMENTREQUEST_0_DESC" + i, name);
        // The amount is already that of the whole line, so the quantity stays 1; the real quantity
        // appears in the item's name. Sending it here as well would multiply the amount.
        r.set("L_PAYMENTREQUEST_0_QTY" + i, 1);
        r.set("L_PAYMENTREQUEST_0_AMT" + i, money.text(amount));
        itemSum += orZero(amount);
        // With tax-inclusive prices no item tax is written and taxSum stays 0, which keeps tax out
        // of the totals below.
        if (!inclusive) {
            r.set("L_PAYMENTREQUEST_0_TAXAMT" + i, money.text(tax));
            taxSum += orZero(tax);
            lastTax = money.number(tax);
            roundedTaxes += lastTax;
        }
        ++n;
    };
    double shipping = 0;
    for (const auto& job : order->jobs()) {
        if (!job) continue;
        // Shipping is the fee less its promotion discount, summed over the jobs.
        shipping += orZero(job->shippingFee) - orZero(job->shippingFeePromoDiscount);
        bool first = true;
        for (const auto& line : job->jobDetails) {
            // Extra pages get no item of their own, because the amount taken for a line below
            // already includes them. Listing them too would charge them twice.
            if (!line || std::dynamic_pointer_cast<model::transient::JobDetailExtraPage>(line)) continue;
            const std::string title = texts ? texts(line->descriptionOneBrisolaId(), line->descriptionOne())
                                            : line->descriptionOne();
            double tax = orZero(line->intTaxAmt);
            // Shipping tax has no item, so the job's first listed line carries it: a line tax of
            // 1.20 and a shipping tax of 0.50 give 1.70. Skipped lines don't use up the first
            // place.
            if (first && !std::isnan(job->shippingFeeTax)) tax += job->shippingFeeTax;
            first = false;
            item(title + " (Qty " + std::to_string(line->getQuantity()) + ")", line->intTotalPriceWithExtraPageAfterPromotion(),
                 tax);
        }
    }
    // The surcharge becomes a further item with its own tax, so it is part of itemSum. A NaN
    // surcharge fails the test and adds nothing.
    if (order->orderSurcharge > 0)
        item(texts ? texts("orderSurcharge", "orderSurcharge") : "orderSurcharge", order->orderSurcharge,
             order->orderSurchargeTax);

    r.set("PAYMENTREQUEST_0_ITEMAMT", money.text(itemSum));
    r.set("PAYMENTREQUEST_0_SHIPPINGAMT", money.text(shipping));
    // The tax goes in as rounded, so the total agrees with the TAXAMT field written next.
    r.set("PAYMENTREQUEST_0_AMT", money.text(itemSum + shipping + money.number(taxSum)));
    r.set("PAYMENTREQUEST_0_TAXAMT", money.text(taxSum));

    // Rounding each tax can drift from the rounded sum. Three taxes of 0.333 are written as 0.33
    // each, 0.99 in all, while their sum rounds to 1.00; the last item takes the missing 0.01 and
    // becomes 0.34. Comparing texts keeps tiny floating-point differences from counting.
    if (!inclusive && n > 0 && money.text(taxSum) != money.text(roundedTaxes)) {
        const double difference = money.number(taxSum) - roundedTaxes;
        r.set("L_PAYMENTREQUEST_0_TAXAMT" + std::to_string(n - 1), money.text(lastTax + difference));
    }
    // When promotions or free lines bring the items to 0 or less, the first item is set to 0.01
    // and the same amount is taken off shipping. With shipping of 5 the fields read 0.01 and 4.99,
    // and the total stays 5 plus tax.
    if (itemSum <= 0 && !order->jobs().empty()) {
        r.set("L_PAYMENTREQUEST_0_AMT0", money.text(0.01));
        r.set("PAYMENTREQUEST_0_ITEMAMT", money.text(0.01));
        r.set("PAYMENTREQUEST_0_SHIPPINGAMT", money.text(money.number(shipping) - 0.01));
        r.set("PAYMENTREQUEST_0_AMT", money.text(0.01 + (shipping - 0.01) + taxSum));
    }
    return r;
}

}  // namespace mobile::module::payment
