// PayPal's SetExpressCheckout fields for orders as tables: pick-up and
// delivery, tax-inclusive and tax-exclusive, the one-cent tax correction
// on the last line, extra pages inside their line, a job's shipping tax on
// its first line, the surcharge line and the cent moved from shipping.
#include <gtest/gtest.h>

#include "mobile/controller/navDef/OrderingServices.h"
#include "mobile/model/Account.h"
#include "mobile/model/Stock.h"
#include "mobile/model/domain/Customer.h"
#include "mobile/model/domain/GeneralSettings.h"
#include "mobile/model/transient/Order.h"
#include "mobile/module/payment/LogisticDoubles.h"
#include "mobile/module/payment/PaymentOrderCreator.h"
#include "platform/core/EventDispatcher.h"
#include "platform/framework/Injector.h"
#include "promotion/PromotionFixtures.h"

namespace payment_test {
namespace {

using mobile::model::transient::Job;
using mobile::model::transient::Order;
using mobile::module::payment::PaymentOrderCreator;
using platform::Value;

// GoogleTest builds a new fixture for each test, so a test may change the settings, the order or
// the choice without undoing it.
class PayPalOrder : public ::testing::Test {
protected:
    PayPalOrder() {
        injector.mapValue(std::make_shared<platform::EventDispatcher>());
        stock = std::make_shared<mobile::model::Stock>(injector);
        injector.mapValue(stock);
        account = std::make_shared<mobile::model::Account>(injector);
        account->setCustomer(std::make_shared<mobile::model::domain::Customer>(7, "ida.moss@demo.invalid", "Ida", "Moss"));
        settings = std::make_shared<mobile::model::domain::GeneralSettings>();
        // Tax-exclusive is the starting point, where lines carry their own tax; a test for the
        // other kind sets the flag before it builds the fields.
        settings->taxInclusive = false;
        // Left empty so that the country falls through to the last fallback until a test sets a
        // default or a store.
        settings->defaultCountryCode = "";
        stock->setGeneralSettings(settings);
        paypal.returnPath = "paypal/return";
        paypal.cancelPath = "paypal/cancel";
        paypal.notifyPath = "paypal/notify";
        paypal.accountEmail = "shop@demo.invalid";
        order.orderRemoteId = 12;
    }
    // A job delivered ("D") or picked up ("P") with lines of (price, tax).
    std::shared_ptr<Job> job(const std::string& logistic, std::vector<std::pair<double, double>> lines,
                             double shipping = 0, double shippingTax = NAN) {
        // The job is shared with the order, so a test can still change its lines through the
        // returned pointer before calling fields(). Left out, the shipping tax is NaN rather than
        // 0, and the lines' taxes still come out as plain numbers.
        auto j = std::make_shared<Job>();
        j->logisticMethod = logistic;
        j->shippingFee = shipping;
        j->shippingFeeTax = shippingTax;
        for (const auto& [price, tax] : lines) {
            auto line = promotion_test::master(1, price);
            // The tax is written straight onto the line and not worked out from a rate, which lets
            // a test pick fractions of a cent.
            line->intTaxAmt = tax;
            j->jobDetails.push_back(line);
        }
        order.jobs().push_back(j);
        return j;
    }
    // Builds the whole set of fields anew from the current state. A Value kept from an earlier
    // call doesn't follow later changes to the settings, order or choice.
    Value fields() {
        return PaymentOrderCreator::getPayPalOrder(*stock, "https://127.0.0.1:9/quenlowPHP/latest/", *account, &order,
                                                   &choice, paypal,
                                                   [](const std::string& key, const std::string& fallback) {
                                                       // Only the surcharge's text is supplied; other keys
                                                       // give back the fallback they were asked with.
                                                       return key == "orderSurcharge" ? std::string("Surcharge") : fallback;
                                                   });
    }
    // Runs a full build for a single field, so two calls in a row can see different settings.
    std::string at(const char* key) { return fields()[key].toString(); }

    platform::Injector injector;
    std::shared_ptr<mobile::model::Stock> stock;
    std::shared_ptr<mobile::model::Account> account;
    std::shared_ptr<mobile::model::domain::GeneralSettings> settings;
    mobile::model::domain::PaymentConfig paypal;
    Order order;
    ChosenLogistics choice;
};

TEST_F(PayPalOrder, APickUpSendsNoShippingAndTheStoresCountryElseTheDefaultElseAU) {
    job("P", {{10, 1}});
    auto f = fields();
    EXPECT_EQ(f["NOSHIPPING"].toInt(), 1);
    EXPECT_FALSE(f.has("PAYMENTREQUEST_0_SHIPTONAME"));
    EXPECT_EQ(f["LOCALECODE"].toString(), "AU");
    // From here on the checks go through at(), because f was built while the default was still
    // empty.
    settings->defaultCountryCode = "NZ";
    EXPECT_EQ(at("LOCALECODE"), "NZ");
    // The default is still "NZ" here, so "FJ" shows that the selected store comes before it.
    choice.store = std::make_shared<mobile::model::domain::Store>("1 Queen St", "Queen St", "Fiji", "FJ");
    EXPECT_EQ(at("LOCALECODE"), "FJ");
    EXPECT_EQ(at("PAYMENTREQUEST_0_SHIPTOCOUNTRYCODE"), "FJ");
    EXPECT_EQ(at("RETURNURL"), "https://127.0.0.1:9/quenlowPHP/latest/paypal/return");
    EXPECT_EQ(at("PAYMENTREQUEST_0_INVNUM"), "12");
    EXPECT_EQ(at("EMAIL"), "ida.moss@demo.invalid");
}

TEST_F(PayPalOrder, ADeliverySendsTheAddressWithBlanksForEmptyLinesButNotForTheSecondLineOrPostCode) {
    job("D", {{10, 1}});
    // Only the country is filled in. Street, city and state are then sent as one space, while the
    // second street line and the post code stay empty strings; the name comes from the customer,
    // not the address.
    choice.address = std::make_shared<mobile::model::transient::Address>(0, "", "", "New Zealand", "NZ");
    auto f = fields();
    EXPECT_FALSE(f.has("NOSHIPPING"));
    EXPECT_EQ(f["LOCALECODE"].toString(), "NZ");
    EXPECT_EQ(f["PAYMENTREQUEST_0_SHIPTONAME"].toString(), "Ida Moss");
    EXPECT_EQ(f["PAYMENTREQUEST_0_SHIPTOSTREET"].toString(), " ");
    EXPECT_EQ(f["PAYMENTREQUEST_0_SHIPTOSTREET2"].toString(), "");
    EXPECT_EQ(f["PAYMENTREQUEST_0_SHIPTOCITY"].toString(), " ");
    EXPECT_EQ(f["PAYMENTREQUEST_0_SHIPTOSTATE"].toString(), " ");
    EXPECT_EQ(f["PAYMENTREQUEST_0_SHIPTOZIP"].toString(), "");
}

TEST_F(PayPalOrder, TaxInclusiveSendsNoLineTaxesAndATaxOfNothing) {
    settings->taxInclusive = true;
    // The items add up to 10 + 5 = 15.00. The line taxes of 1 and 0.5 are set but must show up
    // neither by line nor in the total.
    job("P", {{10, 1}, {5, 0.5}});
    auto f = fields();
    EXPECT_FALSE(f.has("L_PAYMENTREQUEST_0_TAXAMT0"));
    EXPECT_EQ(f["PAYMENTREQUEST_0_TAXAMT"].toString(), "0.00");
    EXPECT_EQ(f["PAYMENTREQUEST_0_ITEMAMT"].toString(), "15.00");
    EXPECT_EQ(f["PAYMENTREQUEST_0_AMT"].toString(), "15.00");
}

TEST_F(PayPalOrder, ThreeThirdsOfACentGiveTheLastLineTheMissingCent) {
    // The exact taxes add up to 0.999, which rounds to 1.00, while three lines rounded to 0.33
    // give only 0.99. The last line takes the difference of 0.01 and becomes 0.34, so the lines
    // match the tax total; the amount is 3.00 + 1.00.
    job("P", {{1, 0.333}, {1, 0.333}, {1, 0.333}});
    auto f = fields();
    EXPECT_EQ(f["PAYMENTREQUEST_0_TAXAMT"].toString(), "1.00");
    EXPECT_EQ(f["L_PAYMENTREQUEST_0_TAXAMT0"].toString(), "0.33");
    EXPECT_EQ(f["L_PAYMENTREQUEST_0_TAXAMT1"].toString(), "0.33");
    EXPECT_EQ(f["L_PAYMENTREQUEST_0_TAXAMT2"].toString(), "0.34");
    EXPECT_EQ(f["PAYMENTREQUEST_0_AMT"].toString(), "4.00");
}

TEST_F(PayPalOrder, ExtraPagesStayInsideTheirLineAndAJobsShippingTaxGoesOnItsFirstLine) {
    auto j = job("P", {{20, 2}, {5, 0.5}}, 4, 0.4);
    // This is a copy of the pointer, not a reference into the list, so the push_back below can't
    // leave it dangling.
    auto book = j->jobDetails.front();
    auto extra = promotion_test::addExtraPages(book, 4, 2);
    // The extra pages go in after the second line, so an item of their own would have had index 2,
    // the one checked as absent below.
    j->jobDetails.push_back(extra);
    book->setQuantity(1);
    auto f = fields();
    EXPECT_EQ(f["L_PAYMENTREQUEST_0_NUMBER1"].toInt(), 2);
    EXPECT_FALSE(f.has("L_PAYMENTREQUEST_0_AMT2")) << "no item of the extra pages";
    EXPECT_EQ(f["L_PAYMENTREQUEST_0_AMT0"].toString(), "22.00") << "the book with its extra pages";
    // The book's own tax of 2 plus the job's shipping tax of 0.4; the second line keeps its 0.50
    // unchanged.
    EXPECT_EQ(f["L_PAYMENTREQUEST_0_TAXAMT0"].toString(), "2.40");
    EXPECT_EQ(f["L_PAYMENTREQUEST_0_TAXAMT1"].toString(), "0.50");
    EXPECT_EQ(f["L_PAYMENTREQUEST_0_QTY0"].toInt(), 1);
    EXPECT_NE(f["L_PAYMENTREQUEST_0_NAME0"].toString().find("(Qty 1)"), std::string::npos);
    EXPECT_EQ(f["PAYMENTREQUEST_0_SHIPPINGAMT"].toString(), "4.00");
}

TEST_F(PayPalOrder, ASurchargeIsTheLastLineAndNoneIsNoLine) {
    job("P", {{10, 1}});
    // A surcharge of zero must not make an empty item; with one job line, index 1 is the first
    // free one.
    order.orderSurcharge = 0;
    EXPECT_FALSE(fields().has("L_PAYMENTREQUEST_0_AMT1"));
    // The surcharge counts as an item: 10 + 1.5 = 11.50 in the item total, with its tax on its own
    // line.
    order.orderSurcharge = 1.5;
    order.orderSurchargeTax = 0.15;
    auto f = fields();
    EXPECT_EQ(f["L_PAYMENTREQUEST_0_NAME1"].toString(), "Surcharge");
    EXPECT_EQ(f["L_PAYMENTREQUEST_0_AMT1"].toString(), "1.50");
    EXPECT_EQ(f["L_PAYMENTREQUEST_0_TAXAMT1"].toString(), "0.15");
    EXPECT_EQ(f["PAYMENTREQUEST_0_ITEMAMT"].toString(), "11.50");
}

TEST_F(PayPalOrder, LinesFreeByPromotionTakeOneCentFromTheShipping) {
    settings->taxInclusive = true;
    auto j = job("P", {{10, 0}}, 5);
    // The discount equals the price, so the line would cost nothing. It is sent as 0.01 and the
    // shipping drops from 5.00 to 4.99, which leaves the amount at 5.00.
    j->jobDetails.front()->setPromoDiscount(10);
    auto f = fields();
    EXPECT_EQ(f["L_PAYMENTREQUEST_0_AMT0"].toString(), "0.01");
    EXPECT_EQ(f["PAYMENTREQUEST_0_ITEMAMT"].toString(), "0.01");
    EXPECT_EQ(f["PAYMENTREQUEST_0_SHIPPINGAMT"].toString(), "4.99");
    EXPECT_EQ(f["PAYMENTREQUEST_0_AMT"].toString(), "5.00");
}

TEST_F(PayPalOrder, NoOrderBuildsNothing) {
    // A null order gives a null Value, not an object without fields, even with an empty base
    // address and no text lookup.
    EXPECT_TRUE(PaymentOrderCreator::getPayPalOrder(*stock, "", *account, nullptr, &choice, paypal, {}).isNull());
}

}  // namespace
}  // namespace payment_test
