/*
 * Checks how a cart item turns its quantity, price breaks, promotions and paper types into job
 * lines and a cost, and how its signals and product lookups behave. The tests build products and
 * items with fixture helpers, change them, then compare the job lines with getCost(). Tiered
 * pricing depends on a cart-wide total per product, which the tests hand to the item through
 * setTotalJobs().
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "mobile/model/transient/CartItemFixtures.h"
#include "mobile/model/domain/Promotion.h"

namespace {

using namespace cart_test;

// Together the items hold 3 + 2 = 5 of product 7, which reaches the 8.00 break, so a costs 3 x
// 8.00 = 24.00 and b costs 2 x 8.00 = 16.00.
TEST(CartItemPricing, TieredPricingPricesAtTheCartWideTotalButKeepsTheOwnQuantity) {
    auto canvas = product(7, {{1, 10.00}, {5, 8.00}});
    auto a = item(canvas, "a");
    auto b = item(canvas, "b");
    a->setQuantity(3);
    b->setQuantity(2);
    for (auto* each : {a.get(), b.get()}) {
        each->tieredPricingEnabled = true;
        each->setTotalJobs(7, 5);
    }
    auto line = a->getFirstProductJobDetail();
    EXPECT_EQ(line->getQuantity(), 3);
    EXPECT_DOUBLE_EQ(line->getIntPricePerItem(), 8.00);
    EXPECT_DOUBLE_EQ(line->getIntTotalPrice(), 24.00);
    EXPECT_DOUBLE_EQ(b->getCost(), 16.00);

    b->tieredPricingEnabled = false;
    EXPECT_DOUBLE_EQ(b->getCost(), 20.00) << "off: priced at its own quantity";
    a->setTotalJobs(7, 0);
    EXPECT_EQ(a->getPriceQty(), 3) << "a total of 0 falls back to the own quantity";
    // No total was recorded for product 99, so the item's own quantity is used here too.
    EXPECT_EQ(a->getPriceQty(99), 3);
}

// The line total rounds 3 x 3.333 = 9.999 to 10.00, but the sale price per item stays unrounded at
// 3.333 x 0.9 = 2.9997. The cost is rounded after multiplying: 3 x 2.9997 = 8.9991 becomes 9.00.
TEST(CartItemPricing, TheMasterLineCostsTheRoundedSaleAmount) {
    auto canvas = product(7, {{1, 3.333}});
    auto percent = std::make_shared<Promotion>(1, "", "", true, "PERCENT", 10, "ALL", "", true, 0, 1);
    canvas->setPromotion(percent);
    auto one = item(canvas);
    one->setQuantity(3);
    auto line = one->getFirstProductJobDetail();
    EXPECT_EQ(line->type, "MASTER_PRODUCT");
    EXPECT_DOUBLE_EQ(line->getIntTotalPrice(), 10.00);
    EXPECT_DOUBLE_EQ(line->getSalePrice(), 2.9997);
    EXPECT_DOUBLE_EQ(one->getCost(), 9.00);
    EXPECT_TRUE(one->isPromoUsed());
    canvas->setPromotion(nullptr);
    EXPECT_FALSE(one->isPromoUsed());
}

TEST(CartItemPricing, QuantityZeroGivesAnEmptyLineAndADisabledItemCostsNothing) {
    auto one = item(product(7, {{1, 10.00}}));
    one->setQuantity(0);
    auto line = one->getFirstProductJobDetail();
    EXPECT_EQ(line->getQuantity(), 0);
    EXPECT_DOUBLE_EQ(line->getIntTotalPrice(), 0);
    EXPECT_DOUBLE_EQ(line->getPromoDiscount(), 0);

    one->setQuantity(2);
    // Disabling zeroes the cost but not the line, which is still priced at 2 x 10.00 and carries
    // the disabled flag.
    one->disabled = true;
    EXPECT_DOUBLE_EQ(one->getCost(), 0);
    auto lines = one->getJobDetails();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_TRUE(lines[0]->getDisabled());
    EXPECT_DOUBLE_EQ(lines[0]->getIntTotalPrice(), 20.00);
}

TEST(CartItemPricing, PerPrintPaperTypesAddUpOnOneLineAndPerJobOnesCountTheItem) {
    auto a = product(7, {{1, 10.00}});
    auto b = product(8, {{1, 12.00}});
    auto matte = paperType(50, 0.50, "PRINT", 500);
    auto box = paperType(60, 3.00, "JOB", 600);
    auto two = item(a);
    two->addProduct(b);
    two->setQuantity(4);
    two->addPaperType(matte, *a);
    two->addPaperType(matte, *b);
    auto lines = two->getJobDetails();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[1]->type, "PAPER_TYPE");
    EXPECT_EQ(lines[1]->getQuantity(), 8);
    EXPECT_DOUBLE_EQ(lines[1]->getIntTotalPrice(), 4.00);
    // The cost is 4 x 10.00 for the first product plus 4.00 for 8 sheets of matte; the second
    // product's 12.00 adds neither a line nor a cost.
    EXPECT_DOUBLE_EQ(two->getCost(), 44.00);

    // The box replaces matte on product a, so matte drops from 8 to the 4 prints of product b, and
    // the box counts 4 copies at 3.00.
    two->addPaperType(box, *a);
    ASSERT_EQ(two->getPaperTypeLks().size(), 2u) << "one link per product";
    EXPECT_EQ(two->getPaperTypeSelected(7), box->paperType);
    lines = two->getJobDetails();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[1]->getProductRemoteId(), 600);
    EXPECT_EQ(lines[1]->getQuantity(), 4);
    EXPECT_DOUBLE_EQ(lines[1]->getIntTotalPrice(), 12.00);
    EXPECT_EQ(lines[2]->getQuantity(), 4);
    EXPECT_TRUE(two->hasAddOn());
}

TEST(CartItemQuantities, SignalsComeInOrderAndAnEqualValueRaisesNothing) {
    auto one = item(product(7, {{1, 10.00}}));
    auto matte = paperType(50, 0.50, "PRINT", 500);
    one->addPaperType(matte, *one->getFirstProduct());
    std::vector<std::string> log;
    one->quantitiesChanged().connect([&](CartItem* i) { log.push_back("quantities " + std::to_string(i->getQuantity())); });
    one->getCostChanged().connect([&](CartItem*) { log.push_back("cost"); });
    // The item already stands at 1, so this is the equal value that must stay silent.
    one->setQuantity(1);
    EXPECT_TRUE(log.empty());
    one->setQuantity(3);
    EXPECT_EQ(log, (std::vector<std::string>{"quantities 3", "cost"}));
    EXPECT_EQ(one->getPaperTypeLks()[0]->getQuantity(), 3);
    log.clear();
    one->setTotalJobs(7, 4);
    // The repeated total is ignored, which is why the log holds a single "cost".
    one->setTotalJobs(7, 4);
    EXPECT_EQ(log, std::vector<std::string>{"cost"});
    EXPECT_EQ(one->getTotalJobs(8), 0);
    one->setInitialQuantity(6);
    EXPECT_EQ(one->getDefaultQuantity(), 6);
    EXPECT_EQ(one->getQuantity(), 6);
    auto quantities = one->getQuantities();
    ASSERT_EQ(quantities.size(), 1u);
    EXPECT_EQ(quantities[0].productRemoteId, 7);
    EXPECT_EQ(quantities[0].quantity, 6);
    EXPECT_EQ(quantities[0].totalQuantity, 4);
}

TEST(CartItemProducts, TheLastProductWithAnIdIsFoundAndTheCodeFallsBack) {
    auto first = product(7, {{1, 1}}, "C");
    auto again = product(7, {{1, 2}}, "C");
    auto one = item(first);
    one->addProduct(again);
    EXPECT_EQ(one->getProduct(7), again);
    EXPECT_EQ(one->getProduct(8), nullptr);
    EXPECT_EQ(one->getUsedProductsIds(), (std::vector<int32_t>{7, 7}));
    EXPECT_EQ(one->maincatCode(), "C");
    auto maincat = std::make_shared<Maincat>();
    maincat->code = "K";
    // A category set on the item wins over the code of its products.
    one->setMaincat(maincat);
    EXPECT_EQ(one->maincatCode(), "K");

    auto empty = item(nullptr);
    EXPECT_EQ(empty->maincatCode(), std::nullopt);
    // With neither a category nor a product, the code comes from the saved item.
    empty->savedCartItem = std::make_shared<SavedCartItem>(0, 1, "item", "", "S", "5.6", "5.7");
    EXPECT_EQ(empty->maincatCode(), "S");
    EXPECT_EQ(empty->frontendVersionUpdated(), "5.7");
    EXPECT_EQ(item(nullptr)->frontendVersionUpdated(), "5.7.0");
    EXPECT_EQ(empty->createProjectXML(true), "item order");
}

}  // namespace
