/*
 * Checks the price arithmetic of an order on small worked examples. Helpers build job lines taxed
 * at 10 percent, group them into jobs and run the closing sequence that writes the totals into the
 * order; a test then reads those fields, or applies a promotion and reads them again. Lines, jobs
 * and promotions are shared pointers, so a test keeps its own handle and sees what the pricing
 * wrote into the same object. Promotions come after the totals here, because they reduce prices
 * and shipping the order already holds. Tax, splitting, shipping charges and the product delivery
 * fee are also called directly.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "mobile/module/checkout/OrderPricing.h"
#include "promotion/PromotionFixtures.h"

namespace {

using mobile::model::transient::Job;
using mobile::model::transient::JobPtr;
using mobile::model::transient::Order;
using mobile::module::checkout::OrderPricing;
using promotion_test::JobDetail;
using promotion_test::NOW;

// Tax is added on top of the price. The default NAN means that no surcharge is set, which the
// pricing treats as zero; a test that needs one passes an amount.
OrderPricing::Settings exclusive10(double surcharge = NAN) {
    OrderPricing::Settings settings;
    settings.taxRate = 10;
    settings.taxInclusive = false;
    settings.orderSurcharge = surcharge;
    return settings;
}

// The price fields are filled by hand so that the line starts undiscounted: 2 sheets at 0.50 give
// a total of 1.00 and a promotion discount of 0. The masterId has to equal the product id of the
// master line the paper belongs to.
std::shared_ptr<JobDetail> paperLine(int32_t quantity, double price, int32_t masterId) {
    auto line = std::make_shared<JobDetail>(promotion_test::entry(500, {{1, price}}));
    line->type = JobDetail::PAPER_TYPE_TYPE;
    line->masterProductId = masterId;
    line->setQuantity(quantity);
    line->setIntPricePerItem(price);
    line->setSalePrice(price);
    line->setIntTotalPrice(price * quantity);
    line->setPromoDiscount(0);
    line->taxRate = 10;
    return line;
}

// The default product id of 1 suits a single line. Tests with more lines pass distinct ids, which
// keeps the products apart.
std::shared_ptr<JobDetail> masterLine(int32_t quantity, double price, int32_t productId = 1) {
    auto line = promotion_test::master(quantity, price, productId);
    line->taxRate = 10;
    return line;
}

// The fee and its tax are this job's share of the shipping. Nothing here adds them to the order,
// so a caller passes matching sums to total() as well, as with 4.00 and 0.40 in the worked
// example.
JobPtr job(std::vector<std::shared_ptr<JobDetail>> lines, double shippingFee = 0, double shippingTax = 0) {
    auto j = std::make_shared<Job>();
    for (auto& line : lines) j->jobDetails.push_back(line);
    j->shippingFee = shippingFee;
    j->shippingFeeTax = shippingTax;
    return j;
}

// The creator's closing steps once the mode has set the shipping.
void total(const OrderPricing& pricing, Order& order, double shippingFee = 0, double shippingTax = 0) {
    // The shipping is set first because the updates below read it from the order. They then work
    // outwards: job totals, order totals with shipping, and finally the surcharge, which takes the
    // worked order from 15.00 to 16.00.
    order.shippingFee = shippingFee;
    order.shippingFeeTax = shippingTax;
    pricing.updateOrderJobsTotal(order);
    pricing.updateOrderTotalsWithShipping(order);
    pricing.updateOrderSurchargeAndTaxRate(order);
}

TEST(OrderPricing, WorkedExampleBeforeAndAfterATenPercentPromotion) {
    const OrderPricing pricing(exclusive10(1.00));
    Order order;
    auto master = masterLine(2, 5.00);
    auto paper = paperLine(2, 0.50, 1);
    // The paper is both an add-on of the master and a line of the job. It still counts once: 10.00
    // + 1.00 gives the job total of 11.00.
    master->addOnsJobDetail.push_back(paper);
    order.jobs().push_back(job({master, paper}, 4.00, 0.40));
    total(pricing, order, 4.00, 0.40);

    // A reference to the job itself, so the checks after the promotion read the recalculated
    // values without fetching it again.
    const auto& j = *order.jobs()[0];
    EXPECT_DOUBLE_EQ(master->intTaxAmt, 1.00);
    EXPECT_DOUBLE_EQ(paper->intTaxAmt, 0.10);
    EXPECT_DOUBLE_EQ(j.jobTotal, 11.00);
    // Line taxes 1.00 and 0.10 plus the shipping tax of 0.40. The job total leaves the shipping
    // fee out, while the job's tax total includes the shipping tax.
    EXPECT_DOUBLE_EQ(j.jobTaxTotal, 1.50);
    // Job 11.00, shipping 4.00 and surcharge 1.00. The tax is 1.50 from the job and 0.10 on the
    // surcharge; it is kept beside the total, not inside it.
    EXPECT_DOUBLE_EQ(order.orderTotal, 16.00);
    EXPECT_DOUBLE_EQ(order.orderTaxTotal, 1.60);
    EXPECT_DOUBLE_EQ(order.orderTotalBeforePromo, 16.00);
    EXPECT_DOUBLE_EQ(order.orderSurcharge, 1.00);
    EXPECT_DOUBLE_EQ(order.orderSurchargeTax, 0.10);
    EXPECT_DOUBLE_EQ(order.taxRate, 10);

    auto tenPercent = promotion_test::promo(7, {"PERCENT", 10});
    const auto valid = pricing.applyPromotion(order, {tenPercent}, NOW);
    ASSERT_EQ(valid.size(), 1u);
    // The sale price is per unit and the discount is for the whole line: 5.00 falls by 0.50, and
    // two units save 1.00. Tax is then taken from the reduced 9.00.
    EXPECT_DOUBLE_EQ(master->getSalePrice(), 4.50);
    EXPECT_DOUBLE_EQ(master->getPromoDiscount(), 1.00);
    EXPECT_DOUBLE_EQ(master->intTaxAmt, 0.90);
    EXPECT_DOUBLE_EQ(j.jobTotal, 10.00);
    EXPECT_DOUBLE_EQ(order.orderTotal, 15.00);
    EXPECT_DOUBLE_EQ(order.orderTaxTotal, 1.50);
    // The total before promotion must survive the recalculation, as it is the figure the 1.00
    // saved is measured against.
    EXPECT_DOUBLE_EQ(order.orderTotalBeforePromo, 16.00);
    EXPECT_DOUBLE_EQ(order.promoDiscountTotal, 1.00);
    EXPECT_DOUBLE_EQ(tenPercent->getSavings(), 1.00);
    ASSERT_EQ(order.getPromotions().size(), 1u);
    // The paper type rides on its master line's promotion.
    EXPECT_EQ(paper->getPromotionId(), 0);
    // No logistic promotion: the shipping stays as it was.
    EXPECT_DOUBLE_EQ(order.shippingFee, 4.00);
    EXPECT_TRUE(std::isnan(order.shippingBeforeDiscount));
}

struct TaxCase {
    const char* name;
    bool inclusive;
    double value;
    double rate;
    double expected;
};

class OrderTax : public testing::TestWithParam<TaxCase> {};

// Inclusive tax is the part already within the value, 11.00 * 10 / 110 = 1.00; exclusive tax comes
// on top, 10.00 * 10 / 100 = 1.00. The settings carry 15 so that a row falling back to the general
// rate differs from a row with its own rate: NAN gives 1.50. A negative rate gives 0 and does not
// fall back.
TEST_P(OrderTax, IsTheRoundedShareOfTheRate) {
    OrderPricing::Settings settings;
    settings.taxInclusive = GetParam().inclusive;
    settings.taxRate = 15;
    EXPECT_DOUBLE_EQ(OrderPricing(settings).getTaxAmmount(GetParam().value, GetParam().rate), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Rows, OrderTax,
                         testing::Values(TaxCase{"inclusive", true, 11.00, 10, 1.00},
                                         TaxCase{"exclusive", false, 10.00, 10, 1.00},
                                         TaxCase{"negativeRate", false, 10.00, -5, 0},
                                         TaxCase{"generalRateWhenNone", false, 10.00, NAN, 1.50},
                                         TaxCase{"roundedHalfUp", false, 0.05, 10, 0.01}),
                         [](const auto& info) { return std::string(info.param.name); });

struct SplitCase {
    const char* name;
    double amount;
    std::size_t count;
    std::vector<double> shares;
};

class OrderSplit : public testing::TestWithParam<SplitCase> {};

// The last share is exact: no binary tail, and the shares add up.
TEST_P(OrderSplit, LastShareTakesTheRestInWholeCents) {
    const OrderPricing pricing(exclusive10());
    EXPECT_EQ(pricing.split(GetParam().amount, GetParam().count), GetParam().shares);
}

INSTANTIATE_TEST_SUITE_P(Rows, OrderSplit,
                         testing::Values(SplitCase{"tenOverThree", 10.00, 3, {3.33, 3.33, 3.34}},
                                         SplitCase{"fiveOverThree", 5.00, 3, {1.67, 1.67, 1.66}},
                                         SplitCase{"whole", 2.50, 1, {2.50}},
                                         SplitCase{"noJob", 4.00, 0, {}},
                                         // A whole priced finer than the currency keeps the plain difference.
                                         SplitCase{"finerWhole", 10.005, 2, {5.00, 10.005 - 5.00}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(OrderPricing, LastJobTakesTheRestOfTheRoundedOrderTax) {
    const OrderPricing pricing(exclusive10());
    Order order;
    // Prices of 1.00, 2.00 and 7.00 give taxes of 0.10, 0.20 and 0.70. Plain binary subtraction of
    // the first two from 1.00 need not give exactly 0.70, which is why the checks use EXPECT_EQ
    // and not the tolerant comparison.
    for (double price : {1.00, 2.00, 7.00}) order.jobs().push_back(job({masterLine(1, price, 10 + int(price))}));
    total(pricing, order);
    EXPECT_EQ(order.orderTaxTotal, 1.00);
    EXPECT_EQ(order.jobs()[0]->jobTaxTotal, 0.10);
    EXPECT_EQ(order.jobs()[1]->jobTaxTotal, 0.20);
    EXPECT_EQ(order.jobs()[2]->jobTaxTotal, 0.70);
}

TEST(OrderPricing, ExtraPageTaxIsCountedInsideTheMasterLineOnly) {
    const OrderPricing pricing(exclusive10());
    Order order;
    auto master = masterLine(2, 10.00);
    // Four extra pages for each of two units make a quantity of 8. The extra adds 2.00 to the
    // master's 20.00, so the master's tax is 2.20. Counting the extra's own tax again in the job
    // would push the job's tax above that.
    auto extra = promotion_test::addExtraPages(master, 4, 1.00);
    extra->taxRate = master->taxRate;
    master->addOnsJobDetail.push_back(extra);
    order.jobs().push_back(job({master, extra}));
    total(pricing, order);
    EXPECT_EQ(extra->getQuantity(), 8);
    EXPECT_DOUBLE_EQ(master->intTaxAmt, 2.20);
    EXPECT_DOUBLE_EQ(order.jobs()[0]->jobTotal, 22.00);
    EXPECT_DOUBLE_EQ(order.jobs()[0]->jobTaxTotal, 2.20);
    EXPECT_DOUBLE_EQ(order.orderTaxTotal, 2.20);
}

TEST(OrderPricing, SavingsOfAPromotionAddUpOverItsLines) {
    const OrderPricing pricing(exclusive10());
    Order order;
    auto first = masterLine(2, 5.00, 1);
    auto second = masterLine(1, 5.00, 2);
    order.jobs().push_back(job({first, second}));
    total(pricing, order);
    // One promotion hits both lines: 1.00 off the first and 0.50 off the second. Savings must
    // accumulate, not be overwritten by the last line.
    auto tenPercent = promotion_test::promo(3, {"PERCENT", 10});
    pricing.applyPromotion(order, {tenPercent}, NOW);
    EXPECT_DOUBLE_EQ(tenPercent->getSavings(), 1.50);
    EXPECT_DOUBLE_EQ(order.promoDiscountTotal, 1.50);
    EXPECT_DOUBLE_EQ(order.orderTotal, 13.50);
}

TEST(OrderPricing, LogisticPromotionHalvesTheShippingAndSplitsItOverTheJobs) {
    const OrderPricing pricing(exclusive10());
    Order order;
    const std::vector<double> fees{3.33, 3.33, 3.34};
    const std::vector<double> taxes{0.33, 0.33, 0.34};
    // The job shares have to add up to the 10.00 and 1.00 given to the order below.
    for (std::size_t i = 0; i < fees.size(); ++i)
        order.jobs().push_back(job({masterLine(1, 10.00, 20 + int(i))}, fees[i], taxes[i]));
    total(pricing, order, 10.00, 1.00);
    auto freight = promotion_test::promo(4, {"PERCENT", 10});
    freight->setLogisticPromoType("PERCENT");
    freight->setLogisticPromoValue(50);
    pricing.applyPromotion(order, {freight}, NOW);

    EXPECT_DOUBLE_EQ(order.shippingBeforeDiscount, 10.00);
    EXPECT_DOUBLE_EQ(order.shippingFee, 5.00);
    EXPECT_DOUBLE_EQ(order.shippingFeeTax, 0.50);
    const auto& jobs = order.jobs();
    // The 5.00 taken off the shipping is split like any other amount, with the last job taking
    // 1.66. The remaining tax of 0.50 is split the same way into 0.17, 0.17 and 0.16.
    EXPECT_EQ(jobs[0]->shippingFeePromoDiscount, 1.67);
    EXPECT_EQ(jobs[1]->shippingFeePromoDiscount, 1.67);
    EXPECT_EQ(jobs[2]->shippingFeePromoDiscount, 1.66);
    EXPECT_EQ(jobs[0]->shippingFeeTax, 0.17);
    EXPECT_EQ(jobs[2]->shippingFeeTax, 0.16);
    // Jobs keep their fee before the discount.
    EXPECT_DOUBLE_EQ(jobs[2]->shippingFee, 3.34);
    // Lines 27.00 + tax 2.70, shipping 5.00 + tax 0.50.
    EXPECT_DOUBLE_EQ(order.orderTotal, 32.00);
    EXPECT_DOUBLE_EQ(order.orderTaxTotal, 3.20);
}

TEST(OrderPricing, NoSurchargeWhenTheSettingIsNegativeOrUnset) {
    // NAN is a float, so the cast gives the braced list a single element type.
    for (double surcharge : {double(NAN), -2.0}) {
        const OrderPricing pricing(exclusive10(surcharge));
        Order order;
        order.jobs().push_back(job({masterLine(1, 10.00)}));
        total(pricing, order);
        EXPECT_EQ(order.orderSurcharge, 0);
        EXPECT_DOUBLE_EQ(order.orderTotal, 10.00);
    }
}

TEST(OrderPricing, ShippingChargeIsSplitOverTheJobsWithTheWholeTaxOnTheFirst) {
    const OrderPricing pricing(exclusive10());
    Order order;
    for (int i = 0; i < 3; ++i) order.jobs().push_back(job({masterLine(1, 1.00, 30 + i)}));
    // Works on the order without the closing totals. The tax of 0.50 is not split: it goes to the
    // first job in the list passed in.
    pricing.chargeShipping(order, order.jobs(), 5.00, true);
    const auto& jobs = order.jobs();
    EXPECT_EQ(jobs[0]->shippingFee, 1.67);
    EXPECT_EQ(jobs[1]->shippingFee, 1.67);
    EXPECT_EQ(jobs[2]->shippingFee, 1.66);
    EXPECT_DOUBLE_EQ(jobs[0]->shippingFeeTax, 0.50);
    EXPECT_EQ(jobs[1]->shippingFeeTax, 0);
    EXPECT_DOUBLE_EQ(order.shippingFee, 5.00);
    EXPECT_DOUBLE_EQ(order.shippingFeeTax, 0.50);
    // A second category adds to the order's sums; an untaxed fee adds no tax.
    pricing.chargeShipping(order, {jobs[2]}, 2.00, false);
    EXPECT_DOUBLE_EQ(jobs[2]->shippingFee, 3.66);
    EXPECT_DOUBLE_EQ(order.shippingFee, 7.00);
    EXPECT_DOUBLE_EQ(order.shippingFeeTax, 0.50);
}

TEST(OrderPricing, ProductDeliveryChargeCutsPricesToWholeUnits) {
    auto product = std::make_shared<mobile::model::domain::Product>(40);
    product->deliveryPrice = 2.50;
    auto entry = std::make_shared<promotion_test::ProductPriceBreaksLks>(
        product, std::vector<mobile::model::domain::ProductPriceBreakPtr>{
                     std::make_shared<mobile::model::domain::ProductPriceBreak>(9.00, 1, 40)});
    auto line = std::make_shared<JobDetail>(entry);
    line->type = JobDetail::MASTER_PRODUCT_TYPE;
    line->setQuantity(3);
    Job j;
    j.jobDetails.push_back(line);
    j.jobDetails.push_back(paperLine(3, 0.50, 40));
    // The unit price 2.50 is cut to 2 before it is multiplied by 3, giving 6.00 and not 7.50. The
    // paper line in the same job adds nothing.
    EXPECT_DOUBLE_EQ(OrderPricing::productDeliveryFee(j), 6.00);
}

}  // namespace
