// The edition's order creator over a real cart and stock: whose order it
// is, the jobs' logistics fields, totals without shipping whatever the
// retailer's logistics rows or the customer's choices, and the item checks.
#include "mobile/module/integrations/talgrove/checkout/TGOrderCreator.h"

#include <gtest/gtest.h>

#include <functional>
#include <numeric>

#include "mobile/model/transient/CartItemDigitalPrint.h"
#include "mobile/model/transient/DigitalPrint.h"
#include "mobile/module/checkout/CheckoutFixtures.h"
#include "mobile/module/integrations/talgrove/TalgroveDoubles.h"
#include "mobile/service/stock/translator/OrderValidationError.h"

namespace {

using namespace checkout_test;
using mobile::model::transient::Order;
using mobile::module::integrations::talgrove::TGOrderCreator;
using mobile::service::stock::translator::OrderValidationError;

// The checkout's models with the edition's properties (user group 12) and a
// surcharge of 1.50.
struct TGCreation : CheckoutModels {
    // The base has already built the injector and settings, and the member `edition` is
    // initialised before this body runs, so it can be mapped here. Tests build their order
    // creators later and so find the edition's properties.
    TGCreation() {
        injector.mapValue<mobile::service::local::ApplicationProperties>(edition);
        settings->orderSurcharge = 1.50;
    }
    // A new creator for each call, so an order reflects the models as the test has arranged them
    // by then, with nothing carried over from an earlier order.
    std::shared_ptr<Order> create(bool xmls = false) { return TGOrderCreator(injector).createOrder(xmls); }

    // Three photos at two small prints each (out-store group -1); the third
    // also at three large ones of `largeGroup`.
    std::shared_ptr<mobile::model::transient::CartItemDigitalPrint> prints(int32_t largeGroup) {
        auto small = cart_test::product(10, {{1, 0.30}}, "D");
        auto large = cart_test::product(20, {{1, 1.50}}, "D");
        // The out-store group is set on the products and ends up on the jobs: these two products
        // give one item two jobs.
        small->getProduct()->outstoreUserGroupId = -1;
        large->getProduct()->outstoreUserGroupId = largeGroup;
        auto item = std::dynamic_pointer_cast<mobile::model::transient::CartItemDigitalPrint>(cart->addCartItem(small));
        for (int i = 1; i <= 3; ++i) item->projectImages.add(cart_test::photo(i, 100 + i));
        // Set before populate so that the prints start out with two copies each.
        item->setInitialQuantity(2);
        item->populate({small, large}, small);
        // Index 2 is the third photo. The product is switched first because the quantity goes to
        // the current one; the other way round, the 3 would replace the 2 small prints.
        item->viewablePrints()[2]->setCurrentProductRemoteId(20);
        item->viewablePrints()[2]->setCurrentQuantity(3);
        item->savedCartItem = std::make_shared<mobile::model::domain::SavedCartItem>();
        return item;
    }
    // Only the jobs, without the surcharge, so a test can check how the order's total is put
    // together.
    static double jobTotals(const Order& order) {
        double sum = 0;
        for (const auto& job : order.jobs()) sum += job->jobTotal;
        return sum;
    }

    std::shared_ptr<talgrove_test::EditionProperties> edition = std::make_shared<talgrove_test::EditionProperties>();
};

// The models are a plain struct apart from the gtest fixture so that a test can also make fresh
// ones of its own, as the loop over failing items does.
class TGOrderCreatorTest : public ::testing::Test, public TGCreation {};

TEST_F(TGOrderCreatorTest, TheOrderIsTheGuestsOrTheCustomersWithNoDeliveryPaymentOrLogistics) {
    add(1, {{1, 5.00}}, 2);
    // Choices a standard checkout would have used: none of them counts.
    deliverTo(homeAddress(55));
    payment->method = nav::PaymentMethod::VCS;
    // The guest is there in both cases, so the flag isGuest alone decides between 77 and the
    // customer's 42.
    guest->setGuest(std::make_shared<mobile::model::domain::Customer>(77, "guest@example.com"));
    struct Case {
        const char* who;
        bool isGuest;
        int32_t customerId;
    };
    for (const Case& c : {Case{"a registered customer", false, 42}, Case{"a guest", true, 77}}) {
        SCOPED_TRACE(c.who);
        customer->isGuest = c.isGuest;
        auto order = create();
        EXPECT_EQ(order->customerRemoteId, c.customerId);
        EXPECT_FALSE(order->isDelivery);
        EXPECT_EQ(order->userGroupRemoteId, 12);
        EXPECT_EQ(order->taxInclusive, settings->taxInclusive);
        EXPECT_EQ(order->platform, edition->platformForServer());
        EXPECT_EQ(order->paymentStatus, 4);
        EXPECT_EQ(order->paymentMethodId, -1);
        EXPECT_EQ(order->logisticsMethodId, -1);
        EXPECT_EQ(order->addressBookRemoteId, 0);
        EXPECT_EQ(order->kioskName, "");
        // Tested with isnan because NaN equals nothing, not even itself. It marks the two fees as
        // not set, unlike a fee of zero.
        EXPECT_TRUE(std::isnan(order->deliveryFee));
        EXPECT_TRUE(std::isnan(order->pickupFee));
    }
}

TEST_F(TGOrderCreatorTest, PrintsOfOutStoreGroupMinusOneAreFulfilledByNoGroupAndCarryNoLogistics) {
    auto item = prints(55);
    auto order = create(true);
    // An ASSERT, since the loop below reads two jobs by index.
    ASSERT_EQ(order->jobs().size(), 2u) << "one job per out-store group";
    struct Expected {
        int32_t outstore, fulfil;
    };
    // Group -1 becomes 0 in the fulfilling group, while a real group such as 55 is passed on
    // unchanged.
    const Expected expected[] = {{-1, 0}, {55, 55}};
    for (std::size_t i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        const auto& job = *order->jobs()[i];
        EXPECT_EQ(job.outstoreUserGroupId, expected[i].outstore);
        EXPECT_EQ(job.fulfillUserGroupId, expected[i].fulfil);
        EXPECT_EQ(job.pickupSiteUserGroupId, 0);
        EXPECT_EQ(job.logisticMethodRemoteId, -1);
        EXPECT_EQ(job.logisticMethod, "");
        EXPECT_EQ(job.dataUserGroupId, 12);
        EXPECT_FALSE(job.isTranslated);
        EXPECT_EQ(job.preTranslationOutstoreUserGroupId, -1);
        EXPECT_EQ(job.shippingFee, 0);
        EXPECT_EQ(job.shippingFeeTax, 0);
        EXPECT_EQ(job.shippingFeePromoDiscount, 0);
        // Both jobs come from the one item and share its id; for the same reason there is a single
        // project XML below, not one per job.
        EXPECT_EQ(job.cartId, item->uniqueId());
    }
    EXPECT_EQ(order->projectXmls(), (std::vector<std::string>{item->uniqueId() + " order"}));
    // Counts photos and not prints: the third is ordered in two sizes and still counts once.
    EXPECT_EQ(order->imagesSelectedTotal, 3);
}

TEST_F(TGOrderCreatorTest, TheTotalIsTheJobsPlusTheSurchargeWhateverTheLogisticsRowsOrChoices) {
    // 2 at 5.00 make a job of 10.00, whose tax at 10 percent is 1.00; the second item adds 3.00
    // without tax.
    auto taxed = add(1, {{1, 5.00}}, 2);
    taxed->getFirstProduct()->getProduct()->taxRate = 10;
    add(2, {{1, 3.00}}, 1, "F")->getFirstProduct()->getProduct()->taxRate = 0;
    struct Case {
        const char* what;
        std::function<void(TGCreation&)> arrange;
    };
    // The cases run in turn on the same models, so what one arranges is still there for the next.
    // The last relies on no row being for method 12: those set earlier are for method 7.
    const std::vector<Case> cases = {
        {"no rows, no choice", [](TGCreation&) {}},
        {"a delivery priced by the rows",
         [](TGCreation& t) {
             t.setRows({row(7, "C", 1, 4.95), row(7, "F", 1, 6.95)});
             t.deliverTo(homeAddress());
         }},
        {"a pick-up without store", [](TGCreation& t) { t.pickUpAt(nullptr); }},
        {"an address the server does not know", [](TGCreation& t) { t.deliverTo(homeAddress(0)); }},
        {"a method without rows", [](TGCreation& t) { t.deliverTo(homeAddress(), 12); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        c.arrange(*this);
        auto order = create();
        ASSERT_EQ(order->jobs().size(), 2u);
        EXPECT_DOUBLE_EQ(order->jobs()[0]->jobTotal, 10.00);
        EXPECT_DOUBLE_EQ(order->jobs()[1]->jobTotal, 3.00);
        EXPECT_EQ(order->shippingFee, 0);
        EXPECT_EQ(order->shippingFeeTax, 0);
        EXPECT_DOUBLE_EQ(order->orderSurcharge, 1.50);
        // First the rule, then the figure: 10.00 + 3.00 + 1.50 = 14.50. The first alone would also
        // hold if a job's total were wrong.
        EXPECT_DOUBLE_EQ(order->orderTotal, jobTotals(*order) + 1.50);
        EXPECT_DOUBLE_EQ(order->orderTotal, 14.50);
        // The 0.15 is a tenth of the surcharge of 1.50. The tax is stated beside the total: the
        // 14.50 above doesn't have the 1.15 added.
        EXPECT_DOUBLE_EQ(order->orderTaxTotal, 1.00 + 0.15) << "the lines' tax and the surcharge's";
        EXPECT_DOUBLE_EQ(order->taxRate, settings->taxRate);
    }
}

TEST_F(TGOrderCreatorTest, AnItemTheStockCannotPriceFailsTheOrderWithItsCode) {
    struct Case {
        const char* what;
        std::function<void(TGCreation&)> arrange;
        bool xmls;
        int32_t code;
    };
    const std::vector<Case> cases = {
        {"a main category the stock does not have", [](TGCreation& t) { t.add(1, {{1, 1.00}}, 1, "Z"); },
         true, OrderValidationError::MAINCAT_MISMATCH},
        {"prints with no quantity on any print",
         [](TGCreation& t) { t.add(5, {{1, 1.00}}, 1, "D"); },
         true, OrderValidationError::MISSING_PRODUCT_QUANTITY},
        {"no design without the project XMLs",
         [](TGCreation& t) { t.add(3, {{1, 1.00}}, 1)->restoreModuleDataXML(nullptr); }, false,
         OrderValidationError::MODULE_DATA_INCORRECT},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Fresh models for each case; with shared ones the first bad item would stay in the cart
        // and could decide the later codes.
        TGCreation t;
        // A good item goes in first, which shows that one bad item is enough to fail the whole
        // order.
        t.add(2, {{1, 1.00}}, 1);
        c.arrange(t);
        try {
            t.create(c.xmls);
            // Reached only if createOrder returns, which would otherwise let the case pass without
            // its code being looked at.
            ADD_FAILURE() << "no error";
        } catch (const OrderValidationError& e) {
            EXPECT_EQ(e.errorId(), c.code);
        }
    }
}

}  // namespace
