/*
 * Checks how a product's priced entry picks a unit price from quantity breaks, applies a
 * promotion, derives an entry for the add-on product and chooses its picture. The break records
 * are shared objects that also carry the sale price, so two entries over the same records affect
 * each other. The helpers build small products and breaks, and each test makes its own. Rounding
 * is checked through the static cleanPrice, which depends on a process-wide number of decimals.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "mobile/model/domain/Cover.h"
#include "mobile/model/domain/PaperType.h"
#include "mobile/model/domain/Product.h"
#include "mobile/model/domain/ProductPriceBreak.h"
#include "mobile/model/domain/Promotion.h"
#include "mobile/model/transient/ProductPriceBreaksLks.h"

namespace {

using namespace mobile::model::domain;
using mobile::model::transient::PaperTypePriceBreakLks;
using mobile::model::transient::PriceRounding;
using mobile::model::transient::ProductPriceBreaksLks;

std::vector<ProductPriceBreakPtr> breaks(const std::vector<std::pair<int32_t, double>>& rows) {
    std::vector<ProductPriceBreakPtr> out;
    // Rows read quantity first, while the record takes the price first. The 7 is the same id that
    // product() uses by default.
    for (const auto& [qty, price] : rows) out.push_back(std::make_shared<ProductPriceBreak>(price, qty, 7));
    return out;
}

ProductPtr product(int32_t id = 7) {
    auto p = std::make_shared<Product>(id);
    p->maincatCode = "C";
    return p;
}

TEST(PricedEntry, BreaksAreSortedAndTheLastOneNotAboveTheQuantityApplies) {
    auto records = breaks({{50, 6.50}, {1, 10.00}, {10, 8.00}});
    ProductPriceBreaksLks entry(product(), records);
    ASSERT_TRUE(entry.getPriceBreaks());
    EXPECT_EQ((*entry.getPriceBreaks())[0]->qty, 1);
    EXPECT_EQ((*entry.getPriceBreaks())[1]->qty, 10);
    EXPECT_EQ((*entry.getPriceBreaks())[2]->qty, 50);
    // The quantities sit on both sides of each break: 9 still costs 10.00 and 10 costs 8.00.
    // Quantity 0 lies below the first break and takes that break's price.
    const std::vector<std::pair<int32_t, double>> prices = {{0, 10.00}, {9, 10.00},  {10, 8.00},
                                                            {49, 8.00}, {50, 6.50}, {500, 6.50}};
    for (const auto& [qty, price] : prices) EXPECT_DOUBLE_EQ(entry.getPricePerItem(qty), price) << qty;

    // When the lowest break starts at 5, a quantity of 1 is still priced, at the lowest break's
    // 4.00.
    ProductPriceBreaksLks fromFive(product(), breaks({{5, 4.00}, {20, 3.00}}));
    EXPECT_DOUBLE_EQ(fromFive.getPricePerItem(1), 4.00);
}

TEST(PricedEntry, APromotionSetsSalePricesOnTheBreaksAndClearingBringsThemBack) {
    auto records = breaks({{50, 6.50}, {1, 10.00}, {10, 8.00}});
    ProductPriceBreaksLks entry(product(), records);
    auto percent = std::make_shared<Promotion>(1, "", "", true, "PERCENT", 10, "ALL", "", true, 0, 1);
    entry.setPromotion(percent);
    // Ten percent comes off each break on its own: 10.00 gives 9.00, 8.00 gives 7.20 and 6.50
    // gives 5.85. The regular prices stay as they were.
    EXPECT_DOUBLE_EQ(entry.getSalePricePerItem(1), 9.00);
    EXPECT_DOUBLE_EQ(entry.getSalePricePerItem(10), 7.20);
    EXPECT_DOUBLE_EQ(entry.getSalePricePerItem(50), 5.85);
    EXPECT_DOUBLE_EQ(entry.getPricePerItem(50), 6.50);
    // The new entry has no promotion, and building it writes the sale prices on the shared records
    // again. The caller's list keeps its own order, so records[0] is still the break at 50, back
    // from 5.85 to 6.50.
    ProductPriceBreaksLks sharing(product(), records);
    EXPECT_DOUBLE_EQ(records[0]->getSalePrice(), 6.50) << "a new entry over the records recomputes them";
    entry.setPromotion(nullptr);
    EXPECT_DOUBLE_EQ(entry.getSalePricePerItem(1), 10.00);
    EXPECT_DOUBLE_EQ(entry.getSalePricePerItem(10), 8.00);
    EXPECT_DOUBLE_EQ(entry.getSalePricePerItem(50), 6.50);
}

TEST(PricedEntry, WithoutBreaksEveryQuantityCostsNothing) {
    // No list at all and an empty list must behave alike: no breaks, and a price of 0 rather than
    // a failure.
    ProductPriceBreaksLks placeholder(product(), std::nullopt);
    ProductPriceBreaksLks empty(product(), breaks({}));
    for (const auto* entry : {&placeholder, &empty}) {
        EXPECT_FALSE(entry->hasPriceBreaks());
        EXPECT_DOUBLE_EQ(entry->getPricePerItem(1), 0);
        EXPECT_DOUBLE_EQ(entry->getSalePricePerItem(3), 0);
    }
}

TEST(PricedEntry, TheAddOnProductGivesAnEntryWithOneFlatBreak) {
    auto book = product();
    auto pages = std::make_shared<Product>(70);
    pages->retailPrice = 2.00;
    book->setProdAddOn(pages);
    // The add-on's retail price becomes its single break, stored under the add-on's own id 70, so
    // 1 and 40 pieces both cost 2.00 each.
    ProductPriceBreaksLks entry(book, breaks({{1, 20}}));
    ASSERT_TRUE(entry.hasAddOnPriceBreaks());
    const auto& addOn = entry.getProdAddOnPriceBreakLks();
    EXPECT_EQ(addOn->getRemoteId(), 70);
    EXPECT_EQ((*addOn->getPriceBreaks())[0]->productRemoteId, 70);
    EXPECT_DOUBLE_EQ(addOn->getPricePerItem(1), 2.00);
    EXPECT_DOUBLE_EQ(addOn->getPricePerItem(40), 2.00);
    EXPECT_FALSE(addOn->paperType);

    ProductPriceBreaksLks plain(product(), breaks({{1, 20}}));
    EXPECT_FALSE(plain.getProdAddOnPriceBreakLks());
    EXPECT_FALSE(plain.hasAddOnPriceBreaks());
}

TEST(PricedEntry, ThePictureComesFromTheOnlyAddOnObjectWhenTheProductHasNone) {
    auto cover = [](int32_t imageId) {
        auto c = std::make_shared<Cover>(imageId + 100);
        c->imageRemoteId = imageId;
        return std::static_pointer_cast<IAdditionalObj>(c);
    };
    auto p = product();
    // The entry is built once and the product changed afterwards, so each check shows that the
    // choice is made anew at the call.
    ProductPriceBreaksLks entry(p, breaks({{1, 1}}));
    EXPECT_EQ(entry.getContentLoading(), p.get()) << "no add-on objects";
    auto only = cover(5);
    p->setAdditionalObjs(std::vector<IAdditionalObjPtr>{only});
    // The cast gives the cover's address as the interface that getContentLoading returns, so both
    // sides compare as the same pointer type.
    EXPECT_EQ(entry.getContentLoading(), static_cast<const IDomainObjectWithImageInfo*>(only.get()));
    p->setAdditionalObjs(std::vector<IAdditionalObjPtr>{cover(0)});
    EXPECT_EQ(entry.getContentLoading(), p.get()) << "the object has no picture either";
    p->setAdditionalObjs(std::vector<IAdditionalObjPtr>{cover(5), cover(6)});
    EXPECT_EQ(entry.getContentLoading(), p.get()) << "two objects";
    p->imageRemoteId = 1;
    p->setAdditionalObjs(std::vector<IAdditionalObjPtr>{only});
    EXPECT_EQ(entry.getContentLoading(), p.get()) << "the product has its own picture";
}

TEST(PricedEntry, TextsPassThroughAndTheDeliveryPriceKeepsItsFraction) {
    auto p = product(12);
    p->title = "Canvas";
    p->brisolaIdTitle = "canvasTitle";
    p->deliveryPrice = 4.95;
    ProductPriceBreaksLks entry(p, breaks({{1, 1}}));
    EXPECT_EQ(entry.getProductRemoteId(), 12);
    EXPECT_EQ(entry.getStringValue(), "Canvas");
    EXPECT_EQ(entry.getLocale(), "canvasTitle");
    EXPECT_DOUBLE_EQ(entry.getDeliveryPrice(), 4.95);
}

TEST(CleanPrice, RoundsPriceTimesQuantityToTheCurrencyDecimals) {
    EXPECT_DOUBLE_EQ(ProductPriceBreaksLks::cleanPrice(3.333, 3), 10.00);
    EXPECT_DOUBLE_EQ(ProductPriceBreaksLks::cleanPrice(2.5), 2.50);
    // As a double, 1.005 lies slightly below its written value, so rounding the binary number
    // would give 1.00. Rounding the decimal text gives 1.01.
    EXPECT_DOUBLE_EQ(ProductPriceBreaksLks::cleanPrice(1.005), 1.01) << "decimal rounding of the shown text";
    EXPECT_DOUBLE_EQ(ProductPriceBreaksLks::cleanPrice(0.125, 1), 0.13);
    PriceRounding::currencyDecimals = 0;
    // The product is rounded, not the unit price: 2.4 x 3 = 7.2 gives 7, whereas rounding 2.4
    // first would give 6.
    EXPECT_DOUBLE_EQ(ProductPriceBreaksLks::cleanPrice(2.4, 3), 7);
    // The setting is static and outlives this test, so it goes back to 2 for whatever runs next in
    // the process.
    PriceRounding::currencyDecimals = 2;
}

}  // namespace
