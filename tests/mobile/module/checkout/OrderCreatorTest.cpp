// The order creators of both modes over a real cart and stock: lines and
// prices, validation codes, fulfilment groups, shipping per main category
// (standard mode) and by the kiosk charge method, the kiosk customer record.
#include <gtest/gtest.h>

#include "CheckoutFixtures.h"
#include "mobile/model/transient/CartItemDigitalPrint.h"
#include "mobile/model/transient/DigitalPrint.h"
#include "mobile/module/checkout/ModeOrderCreators.h"
#include "mobile/service/stock/translator/OrderValidationError.h"

namespace checkout_test {
namespace {

using mobile::model::transient::JobDetail;
using mobile::module::checkout::KioskOrderCreator;
using mobile::module::checkout::OnlineOrderCreator;
using mobile::service::stock::translator::OrderValidationError;

struct Creators : CheckoutModels {
    // Each call makes a new creator over the present models, so a test can change a setting and
    // order again to compare.
    std::shared_ptr<mobile::model::transient::Order> online(bool xmls = false) { return OnlineOrderCreator(injector).createOrder(xmls); }
    std::shared_ptr<mobile::model::transient::Order> kiosk() { return KioskOrderCreator(injector).createOrder(false); }
    template <class Creator>
    int32_t failure() {
        // Turns the outcome into a number for the table of codes: the error id if validation stops
        // the order, 0 if an order was made. Other exceptions pass through and fail the test.
        try {
            Creator(injector).createOrder(false);
        } catch (const OrderValidationError& e) {
            return e.errorId();
        }
        return 0;
    }
};

// The helpers live in Creators, apart from the gtest fixture, so that a table-driven test can make
// a fresh set of models for each case. A fixture class itself is abstract until TEST_F completes
// it.
class OrderCreators : public ::testing::Test, public Creators {};

TEST_F(OrderCreators, WorkedExampleLinesTaxesShippingAndSurcharge) {
    settings->orderSurcharge = 1.00;
    auto item = add(1, {{1, 5.00}}, 2);
    item->getFirstProduct()->getProduct()->taxRate = 10;
    auto paperType = cart_test::paperType(60, 0.50, "JOB", 500);
    paperType->paperType->taxRate = 10;
    item->addPaperType(paperType, *item->getFirstProduct());
    setRows({row(7, "C", 1, 2.00)});
    deliverTo(homeAddress());
    payment->method = nav::PaymentMethod::VCS;

    // Goods are 2 * 5.00 + 2 * 0.50 = 11.00, shipping is 2 * 2.00 = 4.00 and the surcharge 1.00,
    // together 16.00. Taxes are 10 percent of each amount and are reported beside the totals, not
    // added to them: 1.00 + 0.10 + 0.40 for the job, and 0.10 more for the surcharge on the order.
    auto order = online();
    ASSERT_EQ(order->jobs().size(), 1u);
    const auto& job = *order->jobs()[0];
    ASSERT_EQ(job.jobDetails.size(), 2u);
    const auto& master = *job.jobDetails[0];
    const auto& paper = *job.jobDetails[1];
    EXPECT_EQ(master.type, JobDetail::MASTER_PRODUCT_TYPE);
    EXPECT_DOUBLE_EQ(master.getIntTotalPrice(), 10.00);
    EXPECT_DOUBLE_EQ(master.intTaxAmt, 1.00);
    EXPECT_EQ(paper.type, JobDetail::PAPER_TYPE_TYPE);
    EXPECT_EQ(paper.getQuantity(), 2);
    EXPECT_EQ(paper.masterProductId, 1);
    EXPECT_DOUBLE_EQ(paper.intTaxAmt, 0.10);
    // The paper type has a line of its own and the master line has an add-on, but the job total
    // counts the paper once: 10.00 + 1.00.
    ASSERT_EQ(master.addOnsJobDetail.size(), 1u);
    EXPECT_DOUBLE_EQ(job.jobTotal, 11.00);
    EXPECT_DOUBLE_EQ(job.shippingFee, 4.00);
    EXPECT_DOUBLE_EQ(job.jobTaxTotal, 1.50);
    EXPECT_DOUBLE_EQ(order->shippingFee, 4.00);
    EXPECT_DOUBLE_EQ(order->orderTotal, 16.00);
    EXPECT_DOUBLE_EQ(order->orderTaxTotal, 1.60);
    EXPECT_DOUBLE_EQ(order->orderTotalBeforePromo, 16.00);
    EXPECT_TRUE(order->isDelivery);
    EXPECT_EQ(order->customerRemoteId, 42);
    EXPECT_EQ(order->addressBookRemoteId, 55);
    EXPECT_EQ(order->paymentMethodId, 8);
    EXPECT_EQ(order->paymentStatus, 4);
    // The chosen method is recorded on the job, as 7 below; the order's own field stays at -1.
    EXPECT_EQ(order->logisticsMethodId, -1);
    EXPECT_EQ(order->kioskName, "");
    EXPECT_EQ(job.logisticMethodRemoteId, 7);
    EXPECT_EQ(job.logisticMethod, "D");
    EXPECT_EQ(job.cartId, item->uniqueId());
    EXPECT_EQ(job.printOutput, "JPG");
    EXPECT_TRUE(order->projectXmls().empty());
    EXPECT_EQ(online(true)->projectXmls(), (std::vector<std::string>{item->uniqueId() + " order"}));
}

TEST_F(OrderCreators, TieredPricesFollowTheCartWideQuantityUnlessSwitchedOff) {
    // Neither line reaches the break at 5 alone, but both are product 1 and 3 + 2 = 5, so each
    // gets 1.50. With tieredPricing off both fall back to 2.00, and the second line costs 2 * 2.00
    // = 4.00.
    add(1, {{1, 2.00}, {5, 1.50}}, 3);
    add(1, {{1, 2.00}, {5, 1.50}}, 2);
    add(2, {}, 1);
    setRows({row(7, "C", 1, 0)});
    deliverTo(homeAddress());
    auto order = online();
    ASSERT_EQ(order->jobs().size(), 3u);
    EXPECT_DOUBLE_EQ(order->jobs()[0]->jobDetails[0]->getIntPricePerItem(), 1.50);
    EXPECT_DOUBLE_EQ(order->jobs()[1]->jobDetails[0]->getIntPricePerItem(), 1.50);
    EXPECT_DOUBLE_EQ(order->jobs()[2]->jobDetails[0]->getIntPricePerItem(), 0) << "no price breaks";
    settings->tieredPricing = false;
    order = online();
    EXPECT_DOUBLE_EQ(order->jobs()[0]->jobDetails[0]->getIntPricePerItem(), 2.00);
    EXPECT_DOUBLE_EQ(order->jobs()[1]->jobDetails[0]->getIntTotalPrice(), 4.00);
}

// Three photos at two small prints each; the third also at three large ones.
std::shared_ptr<mobile::model::transient::CartItemDigitalPrint> prints(Creators& t, int32_t largeGroup,
                                                                       const std::string& chargeBy) {
    auto small = cart_test::product(10, {{1, 0.30}}, "D");
    auto large = cart_test::product(20, {{1, 1.50}}, "D");
    // With -1 the product has no fulfilling group of its own. If the large one has none either,
    // both sizes share a job; a group such as 55 splits them.
    small->getProduct()->outstoreUserGroupId = -1;
    large->getProduct()->outstoreUserGroupId = largeGroup;
    auto item = std::dynamic_pointer_cast<mobile::model::transient::CartItemDigitalPrint>(t.cart->addCartItem(small));
    for (int i = 1; i <= 3; ++i) item->projectImages.add(cart_test::photo(i, 100 + i));
    // Photos and initial quantity go in before populate(), and the expected lines count on it:
    // three photos at 2 each make the 6 small prints.
    item->setInitialQuantity(2);
    item->populate({small, large}, small);
    // The product is switched first, since the quantity applies to the one that is current. This
    // photo keeps its 2 small prints, so the item ends with 6 small and 3 large.
    item->viewablePrints()[2]->setCurrentProductRemoteId(20);
    item->viewablePrints()[2]->setCurrentQuantity(3);
    auto paper = cart_test::paperType(60, 0.10, chargeBy, 500);
    item->addPaperType(paper, *small);
    item->addPaperType(paper, *large);
    item->savedCartItem = std::make_shared<mobile::model::domain::SavedCartItem>();
    return item;
}

TEST_F(OrderCreators, PrintsMakeOneJobPerFulfillingGroupWithTheirPaperTypeCharged) {
    struct Case {
        int32_t largeGroup;
        const char* chargeBy;
        std::vector<std::vector<std::string>> jobs;  // each job's lines: type, product, quantity
    };
    // PAGE charges paper for each print, JOB once for the job. Within one job both sizes share a
    // single paper line, 6 + 3 = 9, placed after the first master line; in separate jobs each has
    // its own, 6 and 3.
    const std::vector<Case> cases = {
        {-1, "PAGE", {{"MASTER_PRODUCT 10 x6", "PAPER_TYPE 500 x9", "MASTER_PRODUCT 20 x3"}}},
        {-1, "JOB", {{"MASTER_PRODUCT 10 x6", "PAPER_TYPE 500 x1", "MASTER_PRODUCT 20 x3"}}},
        {55, "PAGE", {{"MASTER_PRODUCT 10 x6", "PAPER_TYPE 500 x6"}, {"MASTER_PRODUCT 20 x3", "PAPER_TYPE 500 x3"}}},
    };
    for (const auto& c : cases) {
        // These models hide the fixture's own. With a shared cart the prints of one case would add
        // their jobs to the next.
        Creators t;
        auto item = prints(t, c.largeGroup, c.chargeBy);
        t.setRows({row(7, "D", 1, 0)});
        t.deliverTo(homeAddress());
        // With the project XMLs: the prints' design is their prints, not a restored document.
        auto order = t.online(true);
        std::vector<std::vector<std::string>> jobs;
        for (const auto& job : order->jobs()) {
            std::vector<std::string> lines;
            for (const auto& line : job->jobDetails)
                lines.push_back(line->type + " " + std::to_string(line->getProductRemoteId()) + " x" +
                                std::to_string(line->getQuantity()));
            jobs.push_back(lines);
            EXPECT_EQ(job->cartId, item->uniqueId());
        }
        EXPECT_EQ(jobs, c.jobs) << c.chargeBy << " " << c.largeGroup;
        // Only the case with group 55 has a second job; in the others jobs()[1] would be out of
        // range.
        if (c.largeGroup == 55) {
            EXPECT_EQ(order->jobs()[1]->fulfillUserGroupId, 55);
        }
    }
}

TEST_F(OrderCreators, AFeeOfTenOverThreeJobsCarriesTheWholeTaxOnTheFirst) {
    for (int i = 0; i < 3; ++i) add(1, {{1, 1.00}}, 1);
    // Three pieces at 10 / 3 make a fee of 10.00. The shares are rounded to cents, 3.33 each, and
    // the last job takes what is left, so that they add up to the fee. The tax of 10 percent is
    // not split but put on the first job.
    setRows({row(7, "C", 1, 10.0 / 3)});
    deliverTo(homeAddress());
    auto order = online();
    ASSERT_EQ(order->jobs().size(), 3u);
    EXPECT_DOUBLE_EQ(order->jobs()[0]->shippingFee, 3.33);
    EXPECT_DOUBLE_EQ(order->jobs()[1]->shippingFee, 3.33);
    EXPECT_DOUBLE_EQ(order->jobs()[2]->shippingFee, 10.0 - 6.66);
    EXPECT_DOUBLE_EQ(order->jobs()[0]->shippingFeeTax, 1.00);
    EXPECT_DOUBLE_EQ(order->jobs()[1]->shippingFeeTax, 0);
    EXPECT_DOUBLE_EQ(order->shippingFeeTax, 1.00);
}

TEST_F(OrderCreators, EachMainCategoryIsPricedFromItsOwnRowsAndAnEmailFeeIsUntaxed) {
    add(1, {{1, 1.00}}, 15);
    add(2, {{1, 1.00}}, 4, "F");
    // C has 15 pieces and a top threshold of 11: (15 - 11 + 1) * 0.40 = 2.00, plus the flat 8.00
    // of the row below. F costs 4 * 1.50 = 6.00. The row of method 9 must not count, as the order
    // goes by method 7; its threshold is met, so a mix-up would show in the fee.
    setRows({row(7, "C", 11, 0.40), row(7, "C", 5, 8.00), row(7, "C", 1, 5.00), row(7, "F", 1, 1.50, "E"),
             row(9, "C", 1, 99)});
    deliverTo(homeAddress());
    auto order = online();
    EXPECT_DOUBLE_EQ(order->jobs()[0]->shippingFee, 10.00);
    EXPECT_DOUBLE_EQ(order->jobs()[0]->shippingFeeTax, 1.00);
    EXPECT_DOUBLE_EQ(order->jobs()[1]->shippingFee, 6.00);
    EXPECT_DOUBLE_EQ(order->jobs()[1]->shippingFeeTax, 0) << "the top row of F is an e-mail row";
    EXPECT_DOUBLE_EQ(order->shippingFee, 16.00);
}

TEST_F(OrderCreators, ValidationCodes) {
    struct Case {
        const char* what;
        std::function<void(Creators&)> arrange;
        int32_t code;
    };
    // Each case starts from one item and a row for method 7 but no chosen method, so the case that
    // arranges nothing already gives 3002. The address with remote id 0 is reported as 3008
    // although the method is missing there too, which fixes the order of these two checks.
    const std::vector<Case> cases = {
        {"no method", [](Creators&) {}, 3002},
        {"a delivery without address", [](Creators& t) { t.deliverTo(nullptr); }, 3007},
        {"a pick-up without store", [](Creators& t) { t.pickUpAt(nullptr); }, 3003},
        {"an address not on the server, even before the method",
         [](Creators& t) { t.choices->address = homeAddress(0); }, 3008},
        {"no row for the method", [](Creators& t) { t.deliverTo(homeAddress(), 12); }, 3004},
        {"delivery from a store without a store",
         [](Creators& t) {
             t.settings->selectDeliveryFrom = true;
             t.deliverTo(homeAddress());
         },
         3009},
        {"an item without design",
         [](Creators& t) {
             t.deliverTo(homeAddress());
             t.add(3, {{1, 1.0}}, 1)->restoreModuleDataXML(nullptr);
         },
         1004},
        {"a prints item with no quantity on any print",
         [](Creators& t) {
             t.deliverTo(homeAddress());
             // The rows cover C only, so D has no shipping row either. The expected 1002 instead
             // of 3004 shows that the item is checked before its missing row; the same holds for Q
             // and 1001 below.
             t.add(5, {{1, 1.0}}, 1, "D");
         },
         1002},
        {"an item of a main category the stock lacks",
         [](Creators& t) {
             t.deliverTo(homeAddress());
             t.add(4, {{1, 1.0}}, 1, "Q");
         },
         1001},
    };
    for (const auto& c : cases) {
        Creators t;
        t.add(1, {{1, 1.00}}, 1)->getFirstProduct()->getProduct()->outstoreUserGroupId = -1;
        t.setRows({row(7, "C", 1, 1.0)});
        c.arrange(t);
        EXPECT_EQ(t.failure<OnlineOrderCreator>(), c.code) << c.what;
    }
}

TEST_F(OrderCreators, FulfilmentGroupsOfTheStandardMode) {
    auto store = std::make_shared<Store>();
    store->userGroupRemoteId = 300;
    store->fulfillmentUserRemoteId = 301;
    auto own = add(1, {{1, 1.00}}, 1);
    own->getFirstProduct()->getProduct()->outstoreUserGroupId = 77;
    // With -1 this item shows the fallbacks. For a pick-up it is the store's user group 300, or
    // its fulfilment user 301 once the store is a pick-up store; for a delivery it is the group
    // from the settings, 900.
    add(2, {{1, 1.00}}, 1)->getFirstProduct()->getProduct()->outstoreUserGroupId = -1;
    setRows({row(7, "C", 1, 1.0), row(8, "C", 1, 1.0, "P")});

    pickUpAt(store);
    auto order = online();
    EXPECT_EQ(order->jobs()[0]->fulfillUserGroupId, 77) << "its own out-store group";
    EXPECT_EQ(order->jobs()[0]->pickupSiteUserGroupId, 300);
    EXPECT_EQ(order->jobs()[1]->fulfillUserGroupId, 300) << "not a pick-up store";
    store->isPickupStore = true;
    EXPECT_EQ(online()->jobs()[1]->fulfillUserGroupId, 301);

    deliverTo(homeAddress());
    settings->deliveryUserGroupId = 900;
    order = online();
    EXPECT_EQ(order->jobs()[1]->fulfillUserGroupId, 900);
    EXPECT_EQ(order->jobs()[1]->pickupSiteUserGroupId, -1);
    // The store is still flagged as a pick-up store, yet 300 is expected and not 301: a delivery
    // from a chosen store goes by the store's user group, and that takes precedence over the 900
    // of the settings.
    settings->selectDeliveryFrom = true;
    choices->store = store;
    EXPECT_EQ(online()->jobs()[1]->fulfillUserGroupId, 300);
}

TEST_F(OrderCreators, KioskDeliveryChargeByMethod) {
    struct Case {
        const char* method;
        std::vector<double> shares;
        double tax;
    };
    // Three jobs: quantities 3, 1 and 1, delivery prices 2.50, 0 and 1.00.
    const std::vector<Case> cases = {
        {"ORDER", {1.67, 1.67, 1.66}, 0.50},
        {"MAINCAT", {2.00, 2.00, 3.00}, 0.70},
        {"PRODUCT", {6.00, 0, 1.00}, 0.70},
        {"", {0, 0, 0}, 0},
        {"SOMETHING", {0, 0, 0}, 0},
    };
    // ORDER spreads 5.00 over three jobs, and the last takes what rounding leaves: 5.00 - 2 * 1.67
    // = 1.66. MAINCAT splits the 4.00 of C between its two jobs and gives the 3.00 of F to the
    // third. An empty or unknown method charges nothing and raises no error.
    for (const auto& c : cases) {
        Creators t;
        t.settings->kioskDeliveryChargeMethod = c.method;
        t.settings->kioskOrderDeliveryPrice = 5.00;
        t.stock->setMaincats(std::make_shared<std::vector<std::shared_ptr<Maincat>>>(
            std::vector<std::shared_ptr<Maincat>>{maincat("C", 4.00), maincat("F", 3.00)}));
        t.add(1, {{1, 1.00}}, 3)->getFirstProduct()->getProduct()->deliveryPrice = 2.50;
        t.add(2, {{1, 1.00}}, 1);
        t.add(3, {{1, 1.00}}, 1, "F")->getFirstProduct()->getProduct()->deliveryPrice = 1.00;
        t.deliverTo(homeAddress());
        auto order = t.kiosk();
        double fees = 0, taxes = 0;
        for (std::size_t i = 0; i < 3; ++i) {
            EXPECT_NEAR(order->jobs()[i]->shippingFee, c.shares[i], 1e-9) << c.method << " job " << i;
            fees += c.shares[i];
            // The job taxes are compared as a sum with the tax of the order; how they are spread
            // over the jobs is left open here.
            taxes += order->jobs()[i]->shippingFeeTax;
        }
        EXPECT_NEAR(order->shippingFee, fees, 1e-9) << c.method;
        EXPECT_NEAR(order->shippingFeeTax, c.tax, 1e-9) << c.method;
        EXPECT_NEAR(taxes, c.tax, 1e-9) << c.method;
        EXPECT_EQ(order->kioskName, "BYOD");
        // The kiosk order leaves this id at 0, although the address has the id 55. The address
        // travels in the customer record instead, under address_book.
        EXPECT_EQ(order->addressBookRemoteId, 0);

        t.pickUpAt(std::make_shared<Store>());
        EXPECT_DOUBLE_EQ(t.kiosk()->shippingFee, 0) << "a pick-up is free, " << c.method;
    }
}

TEST_F(OrderCreators, KioskCustomerRecordKeysInOrder) {
    customer->title = "Ms";
    customer->marketingOptIn = true;
    add(1, {{1, 1.00}}, 1);
    deliverTo(homeAddress());
    auto record = kiosk()->customer;
    std::vector<std::string> keys;
    for (const auto& key : record.keys()) keys.push_back(key);
    // Comparing whole vectors checks names and order at once, so a key added, dropped or moved in
    // the record fails here.
    EXPECT_EQ(keys, (std::vector<std::string>{"object_name", "online_customer_id", "title", "first_name", "last_name",
                                              "phone", "mobile", "email", "inactive", "accept_marketing", "language_id",
                                              "birthdate", "reward_number", "business", "abn_acn_no", "fax",
                                              "address_book"}));
    EXPECT_EQ(record.get("online_customer_id").toInt(), 42);
    EXPECT_EQ(record.get("accept_marketing").toInt(), 1);
    const auto book = record.get("address_book");
    std::vector<std::string> bookKeys;
    for (const auto& key : book.keys()) bookKeys.push_back(key);
    EXPECT_EQ(bookKeys, (std::vector<std::string>{"description", "first_name", "last_name", "address", "address2",
                                                  "suburb", "post_code", "state", "country", "email", "title", "phone",
                                                  "mobile", "fax", "address_book_online_id"}));
    EXPECT_EQ(book.get("address_book_online_id").toInt(), 55);
    EXPECT_EQ(book.get("suburb").toString(), "Sydney");

    // For a guest who picks up, the id is 0 instead of 42 and the address_book key is absent, not
    // just empty, so a reader has to ask has() first.
    customer->isGuest = true;
    pickUpAt(std::make_shared<Store>());
    record = kiosk()->customer;
    EXPECT_FALSE(record.has("address_book"));
    EXPECT_EQ(record.get("online_customer_id").toInt(), 0);
}

TEST_F(OrderCreators, KioskJobsAreFulfilledByTheirGroupOrTheAppsAndPickedUpAtTheApp) {
    // Without a group of its own the product falls to the app's user group, which is also the
    // pick-up site. For a delivery the pick-up site is 0, where the standard mode gives -1, so
    // code that reads the field for both modes has to accept either value.
    add(1, {{1, 1.00}}, 1)->getFirstProduct()->getProduct()->outstoreUserGroupId = -1;
    pickUpAt(std::make_shared<Store>());
    auto order = kiosk();
    const auto group = properties->userGroupId();
    EXPECT_EQ(order->jobs()[0]->fulfillUserGroupId, group);
    EXPECT_EQ(order->jobs()[0]->pickupSiteUserGroupId, group);
    deliverTo(homeAddress());
    EXPECT_EQ(kiosk()->jobs()[0]->pickupSiteUserGroupId, 0);
}

}  // namespace
}  // namespace checkout_test
