/*
 * Checks the arithmetic and the lookups of order lines, orders, promotions and delivery rates. Job
 * lines wrap a priced entry and derive their discounts from the total, the sale price and the
 * quantity; jobs group lines, and an order adds up its jobs. The Entry stub supplies fixed texts
 * and prices, so the amounts tested come from the setters called in each test. Unset amounts are
 * NaN, which equals nothing, so they are checked with isnan.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "mobile/model/LoggedWarnings.h"
#include "mobile/model/domain/DomainObjectWithImage.h"
#include "mobile/model/domain/Logistic.h"
#include "mobile/model/domain/Promotion.h"
#include "mobile/model/transient/JobDetail.h"
#include "mobile/model/transient/Order.h"

namespace {

using namespace mobile::model::transient;
using mobile::model::domain::DomainObjectWithImageInfo;
using mobile::model::domain::Logistic;
using mobile::model::domain::Promotion;
using mobile_model_test::LoggedWarnings;

// A priced entry with fixed texts and prices.
class Entry : public IProductPriceBreakLksWithContent {
public:
    explicit Entry(int32_t productId, std::string maincat = "D") : productId_(productId), maincat_(std::move(maincat)) {}
    int32_t getRemoteId() const override { return productId_; }
    std::string getMaincatCode() const override { return maincat_; }
    ::model::IPromotionPtr getPromotion() const override { return nullptr; }
    void setPromotion(::model::IPromotionPtr) override {}
    double getSalePricePerItem(int32_t) const override { return 10; }
    double getPricePerItem(int32_t) const override { return 10; }
    int32_t getProductRemoteId() const override { return productId_; }
    double getTaxRate() const override { return 10; }
    std::string getBrisolaIdTitle() const override { return "t.key"; }
    std::string getBrisolaIdDescription() const override { return "d.key"; }
    std::string getTitle() const override { return "Print"; }
    std::string getDescription() const override { return "Glossy"; }
    int32_t getOutstoreUserGroupId() const override { return 4; }
    std::string getProdNum() const override { return "P-1"; }
    std::string getSubcatDescription() const override { return ""; }
    double getRetailPrice() const override { return 10; }
    std::string getBarcode() const override { return ""; }
    std::string getDirectToInstantPrinter() const override { return ""; }
    int32_t getObjId() const override { return 0; }
    double getDeliveryPrice() const override { return 2.5; }
    const mobile::model::domain::IDomainObjectWithImageInfo* getContentLoading() const override { return &picture_; }
    std::optional<std::string> getStringValue() const override { return getTitle(); }
    std::optional<std::string> getLocale() const override { return getBrisolaIdTitle(); }

private:
    int32_t productId_;
    std::string maincat_;
    // Owned by the entry, which hands out a plain pointer to it, so the pointer is valid only as
    // long as the entry lives. Its id 77 is what the line reports as its image.
    DomainObjectWithImageInfo picture_{0, 77, std::string("jpg"), std::nullopt};
};

// Leaves the total and the sale price unset, so each test decides which of the amounts are known.
JobDetailPtr line(const char* type, int32_t productId, int32_t quantity) {
    auto l = std::make_shared<JobDetail>(std::make_shared<Entry>(productId));
    l->type = type;
    l->setQuantity(quantity);
    return l;
}

// The discount is the total less the sale price times the quantity: 40 - 9 x 4 = 4, and 40 - 9 x 3
// = 13 once the quantity drops, because the total is not recalculated. Without a total, or at
// quantity 0, it is 0.
TEST(JobDetail, ASalePriceGivesTheDiscountOnceTotalAndQuantityAreKnown) {
    auto l = line(JobDetail::MASTER_PRODUCT_TYPE, 1, 4);
    l->setSalePrice(9);
    EXPECT_DOUBLE_EQ(l->getPromoDiscount(), 0);  // no total yet
    l->setIntTotalPrice(40);
    EXPECT_DOUBLE_EQ(l->getPromoDiscount(), 4);
    l->setQuantity(0);
    EXPECT_DOUBLE_EQ(l->getPromoDiscount(), 0);
    l->setQuantity(3);
    EXPECT_DOUBLE_EQ(l->getPromoDiscount(), 13);
    l->setPromoDiscount(1);  // an explicit discount overrides
    EXPECT_DOUBLE_EQ(l->getPromoDiscount(), 1);
}

TEST(JobDetail, TheLineReadsItsEntryAndPicture) {
    auto l = line(JobDetail::MASTER_PRODUCT_TYPE, 8, 1);
    EXPECT_EQ(l->getProdNum(), "P-1");
    EXPECT_DOUBLE_EQ(l->deliveryPrice(), 2.5);
    EXPECT_EQ(l->descriptionOne(), "Print");
    EXPECT_EQ(l->descriptionTwoBrisolaId(), "d.key");
    EXPECT_EQ(l->getImageRemoteId(), 77);
    EXPECT_EQ(l->masterProductId, -1);
    EXPECT_TRUE(std::isnan(l->getSalePrice()));
    EXPECT_DOUBLE_EQ(l->getPromoDiscountWPerItemWithAddOns(), 0);  // no sale price yet
}

// The promotion's own id replaces the default id. An automatic promotion reports no code even when
// it has one, while a manual one shows it.
TEST(JobDetail, PromotionCodeAndIdFollowThePromotion) {
    auto l = line(JobDetail::MASTER_PRODUCT_TYPE, 1, 1);
    EXPECT_EQ(l->getPromotionId(), -1);
    l->setDefaultPromotionId(0);
    EXPECT_EQ(l->getPromotionId(), 0);
    l->setPromotion(std::make_shared<Promotion>(55, "Auto", "CODE", true));
    EXPECT_EQ(l->getPromoCode(), "");
    EXPECT_EQ(l->getPromotionId(), 55);
    l->setPromotion(std::make_shared<Promotion>(56, "Manual", "CODE"));
    EXPECT_EQ(l->getPromoCode(), "CODE");
}

// The quantity of an extra-page line counts pages over all copies, but its price and sale price
// are per copy, so the copies are found by dividing: 6 / 3 pages = 2.
TEST(JobDetail, ExtraPagesCountCopiesAndAResetRestoresBothLines) {
    auto pages = std::make_shared<JobDetailExtraPage>(std::make_shared<Entry>(90, "EP"));
    pages->type = JobDetail::EXTRA_PAGE_TYPE;
    pages->numOfPages = 3;
    pages->setQuantity(6);  // 3 pages x 2 copies
    pages->setIntPricePerItem(3);
    pages->setIntTotalPrice(6);
    pages->setSalePrice(2);
    EXPECT_DOUBLE_EQ(pages->getPromoDiscount(), 2);  // 6 - 2 x 2 copies

    auto master = line(JobDetail::MASTER_PRODUCT_TYPE, 1, 2);
    master->setIntPricePerItem(20);
    master->setIntTotalPrice(40);
    master->setSalePrice(15);
    master->setJobDetailExtraPage(pages);
    master->addOnsJobDetail = {pages};
    // The master line saves 40 - 15 x 2 = 10 and the pages save 2, so 12 in all and 6 for each of
    // the 2 copies. The pages are set both as the extra page and as an add-on, yet count once.
    // What is left to pay is 40 + 6 - 12 = 34.
    EXPECT_DOUBLE_EQ(master->getPromoDiscountWithAddOns(), 12);
    EXPECT_DOUBLE_EQ(master->getPromoDiscountWPerItemWithAddOns(), 6);
    EXPECT_DOUBLE_EQ(master->intTotalPriceWithExtraPageAfterPromotion(), 34);
    EXPECT_DOUBLE_EQ(master->totalAddOnsPrice(), 6);
    EXPECT_DOUBLE_EQ(master->totalAddOnsPriceAfterPromo(), 4);
    EXPECT_EQ(master->prodIdAddOn(), 90);

    master->setPromotion(std::make_shared<Promotion>(1));
    master->setSaleQty(2);
    // The reset sets the sale price of both lines back to their own price per item, which makes
    // the discounts 0, but leaves the sale quantity alone.
    master->resetPromotion();
    EXPECT_EQ(master->getPromotion(), nullptr);
    EXPECT_DOUBLE_EQ(master->getSalePrice(), 20);
    EXPECT_DOUBLE_EQ(master->getPromoDiscount(), 0);
    EXPECT_EQ(master->getSaleQty(), 2);
    EXPECT_DOUBLE_EQ(pages->getSalePrice(), 3);
    EXPECT_DOUBLE_EQ(pages->getPromoDiscount(), 0);

    // With 0 pages the number of copies cannot be worked out by division, so the discount is 0
    // whatever the sale price.
    pages->numOfPages = 0;
    pages->setSalePrice(1);
    EXPECT_DOUBLE_EQ(pages->getPromoDiscount(), 0);
}

// The paper type and extra-page lines are left out of the quantities: 5 + 3 + 1 + 2 = 11, of which
// 5 + 3 + 2 = 10 are in "D". The lists of ids take in every line and job, in order and with
// duplicates kept, so product 1 and "cart-1" appear twice.
TEST(Order, TotalsAndListsOverJobsCountOnlyMasterLines) {
    Order empty;
    EXPECT_EQ(empty.getTotalQtyForMasterProducts(), 0);
    EXPECT_TRUE(empty.getJobDetails().empty());
    EXPECT_EQ(empty.registeredPaymentMethodId, -1);
    EXPECT_TRUE(std::isnan(empty.orderTotal));

    Order order;
    auto prints = std::make_shared<Job>();
    prints->maincat = "D";
    prints->cartId = "cart-1";
    prints->jobDetails = {line(JobDetail::MASTER_PRODUCT_TYPE, 1, 5), line("PAPER_TYPE", 7, 5),
                          line(JobDetail::MASTER_PRODUCT_TYPE, 2, 3)};
    auto book = std::make_shared<Job>();
    book->maincat = "F";
    book->cartId = "cart-2";
    book->jobDetails = {line(JobDetail::MASTER_PRODUCT_TYPE, 3, 1), line(JobDetail::EXTRA_PAGE_TYPE, 9, 4)};
    auto split = std::make_shared<Job>();
    split->maincat = "D";
    split->cartId = "cart-1";
    split->jobDetails = {line(JobDetail::MASTER_PRODUCT_TYPE, 1, 2)};
    order.jobs() = {prints, book, split};

    EXPECT_EQ(order.getTotalQtyForMasterProducts(), 11);
    EXPECT_EQ(order.getTotalQuantityForMaincat("D"), 10);
    EXPECT_EQ(order.getTotalQuantityForMaincat("F"), 1);
    EXPECT_EQ(book->getTotalQuantity(), 1);
    EXPECT_EQ(order.getUsedProductsIds(), (std::vector<int32_t>{1, 7, 2, 3, 9, 1}));
    EXPECT_EQ(order.getUsedProjectIds(), (std::vector<std::string>{"cart-1", "cart-2", "cart-1"}));
    EXPECT_EQ(order.getJobDetails().size(), 6u);
    // The first job has three lines, so index 3 is the first line of the second job.
    EXPECT_EQ(order.getJobDetails()[3], book->jobDetails[0]);
}

TEST(Order, ManualAndLimitedPromotions) {
    Order order;
    // Built for multiple use, this one does not make the order count as having limited promotions,
    // and being automatic it is not listed as manual.
    auto autoMulti = std::make_shared<Promotion>(1, "", "", true, "DOLLAR", 1, "ALL", "", true);
    auto manualLimited = std::make_shared<Promotion>(2, "", "C", false);
    order.setPromotions({autoMulti});
    EXPECT_FALSE(order.hasLimitedPromotions());
    EXPECT_TRUE(order.getManualPromotions().empty());
    order.setPromotions({autoMulti, manualLimited});
    EXPECT_TRUE(order.hasLimitedPromotions());
    ASSERT_EQ(order.getManualPromotions().size(), 1u);
    EXPECT_EQ(order.getManualPromotions()[0], manualLimited);
}

// Just one of the four combinations starts inactive: automatic and not for multiple use. Multiple
// use clears the passed limit of 5 to 0, whether the promotion is automatic or not.
TEST(Promotion, ConstructionSetsTheActiveFlagAndClearsTheLimitOfMultipleUse) {
    struct Case {
        bool autoPromo;
        bool multipleUse;
        bool active;
        int32_t qty;
    };
    for (const auto& c : {Case{true, false, false, 5}, Case{true, true, true, 0}, Case{false, false, true, 5},
                          Case{false, true, true, 0}}) {
        Promotion p(1, "", "", c.autoPromo, "PERCENT", 10, "ALL", "", c.multipleUse, NAN, NAN, 5);
        EXPECT_EQ(p.getActive(), c.active) << c.autoPromo << c.multipleUse;
        EXPECT_EQ(p.getApplicableQty(), c.qty) << c.autoPromo << c.multipleUse;
    }
    Promotion plain;
    EXPECT_TRUE(std::isnan(plain.getLogisticPromoValue()));
    EXPECT_TRUE(std::isnan(plain.getSavings()));
    EXPECT_FALSE(plain.getIsRemovable());
}

// An empty text quietly gives no values. A JSON object and a text that is not JSON also give none,
// but each logs a warning.
TEST(Promotion, ApplicableValuesOnlyFromAJsonArray) {
    Promotion p;
    p.setApplicableValue(R"(["F","S"])");
    EXPECT_EQ(p.getApplicableValues().toJsonText(), R"(["F","S"])");
    for (const char* text : {"", R"({"F":1})", "F,S"}) {
        // Created anew in each round, so the count covers this text alone.
        LoggedWarnings log;
        p.setApplicableValue(text);
        EXPECT_EQ(p.getApplicableValues().size(), 0u) << text;
        EXPECT_EQ(log.warnings().size(), std::string(text).empty() ? 0u : 1u) << text;
    }
}

// 47 hours is one full day and 48 is two. A description id passed as nullopt is stored as an empty
// string.
TEST(Logistic, TurnaroundDaysRoundDown) {
    Logistic rate;
    rate.maximumTurnaroundHours = 47;
    EXPECT_EQ(rate.getMaximumTurnaroundDays(), 1);
    rate.maximumTurnaroundHours = 48;
    EXPECT_EQ(rate.getMaximumTurnaroundDays(), 2);
    EXPECT_EQ(Logistic(1, "Post", std::nullopt).brisolaIdDescription, "");
}

}  // namespace
