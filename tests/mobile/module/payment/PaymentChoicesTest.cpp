// The methods offered for the cart's order, by the order's total, the
// retailer's gateways, the pay-at-store settings, the logistic choice and
// the app's mode.
#include "mobile/module/payment/PaymentFixture.h"

#include "mobile/controller/navDef/OrderingServices.h"
#include "mobile/module/payment/LogisticDoubles.h"

namespace payment_test {
namespace {

using mobile::controller::navDef::LogisticChoices;
using mobile::controller::navDef::PaymentMethods;

// NONE leaves the selected method null, which is different from a method that is neither pick-up
// nor delivery.
enum class Logistic { NONE, PICKUP, DELIVERY };

// One row of the table below. The gateways are listed in the order they are configured, the
// offered methods in the order they must appear.
struct OfferCase {
    // Becomes part of the test's name, so it must be unique in the table and hold only letters,
    // digits or underscores.
    const char* name;
    double total;
    std::vector<PaymentMethod> gateways;
    bool payAtStore, payAtStoreDelivery;
    Logistic logistic;
    bool inStore;
    std::vector<PaymentMethod> offered;
};

class PaymentOffer : public PaymentFixture, public ::testing::WithParamInterface<OfferCase> {};

TEST_P(PaymentOffer, ListsTheMethodsInTheirOrder) {
    const auto& c = GetParam();
    // Has to come first, since compose() creates the settings and prepares the injector that the
    // next lines change.
    compose(PHONE, c.inStore ? "mode_byod_kiosk" : "mode_standard");
    auto logistics = std::make_shared<ChosenLogistics>();
    if (c.logistic != Logistic::NONE) logistics->method = logisticMethod(c.logistic == Logistic::PICKUP ? "P" : "D");
    // Mapped under the interface and before choices() is first asked for in this test, so the
    // offer is made with this selection.
    injector->mapValue<LogisticChoices>(logistics);
    settings->payAtStoreEnabled = c.payAtStore;
    settings->payAtStoreDeliveryEnabled = c.payAtStoreDelivery;
    for (PaymentMethod m : c.gateways) configure(m, "https://127.0.0.1:9/pay");
    order(c.total);
    EXPECT_EQ(choices()->options(), c.offered);
}

// Short names keep each row of the table readable as a list.
constexpr auto P = PaymentMethod::PAYPAL, V = PaymentMethod::VCS, Q = PaymentMethod::QUICKPAY,
               Q10 = PaymentMethod::QUICKPAY_V10, D = PaymentMethod::DIBS, U = PaymentMethod::PAYU,
               A = PaymentMethod::ADYEN, W = PaymentMethod::WINDCAVE, S = PaymentMethod::PAY_AT_STORE,
               Z = PaymentMethod::ZERO_PAYMENT;

// The first row configures Windcave first and PayPal last yet expects the reverse, so the order
// can't come from the configuring. In the zero-total row a gateway and both pay-at-store settings
// are on, and still only the zero payment is left. The two in-store rows have both settings off:
// without a gateway the store is offered anyway, with one the settings decide.
INSTANTIATE_TEST_SUITE_P(
    Cases, PaymentOffer,
    ::testing::Values(
        OfferCase{"AllGatewaysInTheFixedOrder", 10, {W, A, U, D, Q10, Q, V, P}, false, false, Logistic::PICKUP, false,
                  {P, V, Q, Q10, D, U, A, W}},
        OfferCase{"ANothingTotalOffersOnlyTheZeroPayment", 0, {W, P}, true, true, Logistic::PICKUP, false, {Z}},
        OfferCase{"PayAtStoreForAPickUp", 10, {W}, true, false, Logistic::PICKUP, false, {W, S}},
        OfferCase{"PickUpOnlySettingRefusesADelivery", 10, {W}, true, false, Logistic::DELIVERY, false, {W}},
        OfferCase{"DeliveryOnlySettingRefusesAPickUp", 10, {W}, false, true, Logistic::PICKUP, false, {W}},
        OfferCase{"DeliverySettingForADelivery", 10, {}, false, true, Logistic::DELIVERY, false, {S}},
        OfferCase{"NoLogisticNoPayAtStoreInTheStandardMode", 10, {}, true, true, Logistic::NONE, false, {}},
        OfferCase{"InStoreWithoutGatewaysAlwaysAtTheStore", 10, {}, false, false, Logistic::NONE, true, {S}},
        OfferCase{"InStoreWithAGatewayByTheSettings", 10, {W}, false, false, Logistic::PICKUP, true, {W}}),
    [](const ::testing::TestParamInfo<OfferCase>& info) { return std::string(info.param.name); });

TEST_F(PaymentFixture, AConfigurationTakenAwayRemovesItsGatewayAndPayUAndAdyenShareOneId) {
    compose();
    order();
    configure(PaymentMethod::WINDCAVE, "https://127.0.0.1:9/pay");
    // PayU is configured after Windcave but listed before it.
    configure(PaymentMethod::PAYU, mobile::model::domain::PaymentConfig::PAYMENT_RESTFUL_URL_ID);
    EXPECT_EQ(choices()->options(), (std::vector<PaymentMethod>{PaymentMethod::PAYU, PaymentMethod::WINDCAVE}));
    // A null configuration under the gateway's code withdraws it and leaves the others as they
    // were.
    choices()->updateConfig("Windcave", nullptr);
    EXPECT_EQ(choices()->options(), (std::vector<PaymentMethod>{PaymentMethod::PAYU}));
    // The remote id alone can't tell PayU from Adyen, since both give 17; the payment check below
    // is one fact that does differ.
    EXPECT_EQ(PaymentMethods::remoteId(PaymentMethod::PAYU), 17);
    EXPECT_EQ(PaymentMethods::remoteId(PaymentMethod::ADYEN), 17);
    EXPECT_TRUE(mobile::module::payment::facts(PaymentMethod::PAYU).paymentCheckRequired);
    EXPECT_FALSE(mobile::module::payment::facts(PaymentMethod::ADYEN).paymentCheckRequired);
}

}  // namespace
}  // namespace payment_test
