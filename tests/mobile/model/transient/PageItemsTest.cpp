/*
 * Covers the cart items that are laid out in pages or fields: photo books, calendars and
 * personalised items. For books, the page limits and the chosen page count drive the number of
 * photos, the extra-page line, the price and the paper quantities, and the page count is saved in
 * the module XML. Personalised items find their photos through the values of their image fields.
 * Used photos are read after commitChanges(), and reset() returns to the values last restored.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "mobile/model/transient/CartItemCalendar.h"
#include "mobile/model/transient/CartItemFairy.h"
#include "layout/pageLayout/PageLayoutOrganiser.h"
#include "mobile/model/transient/CartItemPhotoBook.h"
#include "mobile/model/transient/ProductLayoutOrganiser.h"
#include "mobile/model/transient/CartItemFixtures.h"
#include "mobile/model/domain/Book.h"
#include "mobile/model/domain/Calendar.h"
#include "mobile/model/domain/FairyStyle.h"
#include "mobile/model/domain/Promotion.h"

namespace {

using namespace cart_test;

struct BookSpec {
    int32_t minPages = 20;
    int32_t maxPages = 41;
    bool singleSide = false;
    bool layFlat = false;
    double pagePrice = 0;  // 0: no extra-page product
    double price = 30.00;
};

// Builds a book item with one price break from quantity 1. The extra-page product 70 is attached
// when a page price is given, and without it a book cannot grow beyond its minimum.
std::shared_ptr<CartItemPhotoBook> book(const BookSpec& spec) {
    auto object = std::make_shared<Book>();
    object->minPages = spec.minPages;
    object->maxPages = spec.maxPages;
    object->setSingleSide(spec.singleSide);
    object->setLayFlat(spec.layFlat);
    auto p = std::make_shared<Product>(7);
    p->maincatCode = "F";
    p->minImagesPerPage = 1;
    p->setObj(object);
    if (spec.pagePrice > 0) {
        auto pages = std::make_shared<Product>(70);
        pages->retailPrice = spec.pagePrice;
        p->setProdAddOn(pages);
        p->prodIdAddOn = 70;
    }
    auto entry = std::make_shared<ProductPriceBreaksLks>(
        p, std::vector<ProductPriceBreakPtr>{std::make_shared<ProductPriceBreak>(spec.price, 1, 7)});
    auto item = std::make_shared<CartItemPhotoBook>(std::make_shared<FakeTranslator>(), "book", "5.7.0", 0.0);
    item->addProduct(entry);
    return item;
}

// A single-sided book halves its limits and rounds down, so 20 and 41 become 10 and 20. Without an
// extra-page product the maximum falls to the minimum, here 10.
TEST(PhotoBook, ChargeablePagesAreCutForSingleSidedBooksAndNeedAnExtraPageProduct) {
    auto withPages = book({20, 41, true, false, 2.00});
    EXPECT_EQ(withPages->minChargablePages(), 10);
    EXPECT_EQ(withPages->maxChargablePages(), 20);
    auto without = book({20, 41, true});
    EXPECT_EQ(without->minChargablePages(), 10);
    EXPECT_EQ(without->maxChargablePages(), 10);
    auto doubleSided = book({20, 41, false, false, 2.00});
    EXPECT_EQ(doubleSided->minChargablePages(), 20);
    EXPECT_EQ(doubleSided->maxChargablePages(), 41);
    EXPECT_EQ(doubleSided->maxImagesPerPage(), 1) << "no organiser";
    EXPECT_EQ(doubleSided->minImagesRequired(), 20);
    EXPECT_EQ(doubleSided->maxImagesRequired(), 41);
}

// Offers one layout group whose largest page holds `holders` photos.
class OneGroup : public ProductLayoutOrganiser {
public:
    // The group gets a page with one holder and a page with the given number, so a test can tell
    // that the larger page decides.
    explicit OneGroup(int holders) : group_(std::make_shared<PageLayoutGroup>(1)) {
        group_->setLayoutOrganisers({std::make_shared<layout::pageLayout::PageLayoutOrganiser>(1),
                                     std::make_shared<layout::pageLayout::PageLayoutOrganiser>(holders)},
                                    {});
    }
    std::shared_ptr<PageLayoutGroup> getBestLayoutGroup(double, double) override { return group_; }

private:
    std::shared_ptr<PageLayoutGroup> group_;
};

// The largest page gives the photos per page, capped at 6, so 9 holders still count as 6.
TEST(PhotoBook, PhotosPerPageFollowTheLayoutGroupUpToSix) {
    const std::vector<std::pair<int, int32_t>> cases = {{9, 6}, {6, 6}, {3, 3}};
    for (const auto& [holders, perPage] : cases) {
        auto item = book({20, 41, false, false, 2.00});
        item->productLayoutOrganiser = std::make_shared<OneGroup>(holders);
        EXPECT_EQ(item->maxImagesPerPage(), perPage) << holders;
    }
    auto item = book({20, 41, false, false, 2.00});
    item->productLayoutOrganiser = std::make_shared<OneGroup>(3);
    EXPECT_EQ(item->maxImagesRequired(), 41 * 3);
    // At 2.5 photos a page, 70 photos fill exactly 28 pages. At 3 a page they need 23.3, which is
    // rounded up to 24.
    for (int i = 0; i < 70; ++i) item->projectImages.add(photo(i + 1));
    EXPECT_EQ(item->getNumPagesByImagesSelected(2.5), 28) << "a fractional rate";
    EXPECT_EQ(item->minPagesRequired(), 24) << "70 photos at 3 a page, double-sided";
}

// 30 chosen pages are 10 above the 20 included. Each copy pays 10 x 2.00 = 20.00 for them, so the
// line has quantity 10 x 2 = 20 and total 40.00, and the item costs 2 x 30.00 + 40.00 = 100.00.
TEST(PhotoBook, ExtraPagesAreTheirOwnLineForEveryCopy) {
    auto item = book({20, 60, false, false, 2.00});
    item->setQuantity(2);
    item->setNumChargablePagesSelected(30);
    EXPECT_TRUE(item->useExtraPage());
    EXPECT_TRUE(item->hasAddOn());
    auto lines = item->getJobDetails();
    ASSERT_EQ(lines.size(), 2u);
    auto* extra = dynamic_cast<JobDetailExtraPage*>(lines[1].get());
    ASSERT_NE(extra, nullptr);
    EXPECT_EQ(extra->type, "EXTRA_PAGE");
    EXPECT_EQ(extra->numOfPages, 10);
    EXPECT_EQ(extra->getQuantity(), 20);
    EXPECT_DOUBLE_EQ(extra->getIntPricePerItem(), 20.00);
    EXPECT_DOUBLE_EQ(extra->getIntTotalPrice(), 40.00);
    EXPECT_EQ(lines[0]->getJobDetailExtraPage(), lines[1]);
    EXPECT_DOUBLE_EQ(item->getCost(), 100.00);
    // The page count passed in is used as it is, not the 30 pages chosen on the item.
    EXPECT_EQ(item->getExtraPageJobDetail(3)->numOfPages, 3);
}

TEST(PhotoBook, TheAutomaticPromotionIsTriedUnroundedOnTheMasterLine) {
    auto item = book({20, 60, false, false, 2.00, 33.33});
    auto percent = std::make_shared<Promotion>(1, "", "", true, "PERCENT", 10, "ALL", "", true, 0, 1);
    percent->setApplyToExtraPages(true);
    item->getFirstProduct()->setPromotion(percent);
    item->setNumChargablePagesSelected(21);
    auto lines = item->getJobDetails();
    EXPECT_EQ(lines[0]->getPromotion(), percent);
    EXPECT_DOUBLE_EQ(lines[0]->getPromoDiscount(), 33.33 * 0.1) << "not rounded to cents";
    EXPECT_NEAR(lines[1]->getPromoDiscount(), 0.2, 1e-12);
    // The price by page covers the book and its extra pages after the promotion: 35.33 x 0.9 =
    // 31.797. At 20 pages nothing is added, and without an extra-page product a higher page count
    // does not raise the price.
    EXPECT_NEAR(item->getPriceByPage(21), (33.33 + 2.00) * 0.9, 1e-9);
    EXPECT_DOUBLE_EQ(item->getPriceByPage(20), 33.33 * 0.9) << "the single-copy sale price";
    EXPECT_DOUBLE_EQ(book({20, 60})->getPriceByPage(25), 30.00) << "no extra-page product";
}

// A paper type per page takes the chosen page count. A lay-flat book halves it and rounds down, so
// 21 pages use 10 sheets.
TEST(PhotoBook, PaperTypesCountPagesAndLayFlatBooksHalveThem) {
    for (const bool layFlat : {true, false}) {
        auto item = book({20, 60, false, layFlat, 2.00});
        item->setNumChargablePagesSelected(21);
        item->addPaperType(paperType(50, 0.10, "PAGE", 500), *item->getFirstProduct());
        EXPECT_EQ(item->getPaperTypeLks()[0]->getQuantity(), layFlat ? 10 : 21);
    }
}

TEST(PhotoBook, TheChosenPageCountTravelsInTheModuleXml) {
    auto item = book({20, 60, false, false, 2.00});
    item->setNumChargablePagesSelected(24);
    // The page count is added as an attribute of the pages element, and the page content passed in
    // is kept.
    item->prepareForSaving(xml("<module><pages><page/></pages></module>"));
    EXPECT_EQ(project_designer::utils::XMLUtil::toString(item->moduleDataXML()->document_element()),
              "<module><pages numChargablePages=\"24\"><page/></pages></module>");
    auto restored = book({20, 60, false, false, 2.00});
    restored->restoreModuleDataXML(item->moduleDataXML());
    EXPECT_EQ(restored->getNumChargablePagesSelected(), 24);
    // XML without the attribute resets the count to 0 instead of leaving the 24 restored before.
    restored->restoreModuleDataXML(xml("<module><pages/></module>"));
    EXPECT_EQ(restored->getNumChargablePagesSelected(), 0);
}

// Of the 13 pages, only a calendar that is double-sided and has no front page drops one and needs
// 12 photos. Being single-sided or having a front page keeps it at 13.
TEST(Calendar, ADoubleSidedCalendarWithoutFrontPageNeedsOnePhotoLess) {
    const std::vector<std::tuple<bool, bool, int32_t>> cases = {{false, false, 12}, {false, true, 13}, {true, false, 13}};
    for (const auto& [single, front, photos] : cases) {
        auto object = std::make_shared<Calendar>();
        object->numPages = 13;
        object->setSingleSide(single);
        object->setHasFrontPage(front);
        auto entry = product(9, {{1, 20}}, "S");
        entry->getProduct()->setObj(object);
        CartItemCalendar item(std::make_shared<FakeTranslator>(), "cal", "5.7.0", 0);
        item.addProduct(entry);
        EXPECT_EQ(item.minImagesRequired(), photos) << single << front;
    }
}

struct FairyFixture {
    std::shared_ptr<CartItemFairy> item =
        std::make_shared<CartItemFairy>(std::make_shared<FakeTranslator>(), "fairy", "5.7.0", 0.0);
    std::shared_ptr<FairyStyle> style = std::make_shared<FairyStyle>(3);
    std::vector<FairyStyleFieldPtr> fields;

    // Adds one field and hands the whole list to the style again, so fields made earlier stay part
    // of it. The style is then set on the item, which needs it to tell image fields from text
    // fields.
    FairyStyleFieldPtr field(int32_t id, const std::string& type) {
        auto f = std::make_shared<FairyStyleField>(id);
        f->type = type;
        fields.push_back(f);
        style->setFields(fields);
        item->additionalObj = style;
        return f;
    }
};

// Both image fields name photo 6, which is listed once. The "5" in the text field is plain text,
// so photo 5 does not count as used although it exists.
TEST(Personalised, ImageFieldsNameThePhotosEachOnce) {
    FairyFixture f;
    auto first = f.field(1, "IMAGE"), second = f.field(2, "IMAGE"), text = f.field(3, "TEXT");
    auto a = photo(5), b = photo(6);
    f.item->projectImages.add(a);
    f.item->projectImages.add(b);
    f.item->styleValues().setValueForField(*first, "6");
    f.item->styleValues().setValueForField(*second, "6");
    f.item->styleValues().setValueForField(*text, "5");
    f.item->commitChanges();
    EXPECT_EQ(*f.item->getUsedImages().source(), std::vector<AlbumImagePtr>{b});
    // Neither "0" nor an empty value names a photo.
    f.item->styleValues().setValueForField(*first, "0");
    f.item->styleValues().setValueForField(*second, "");
    f.item->commitChanges();
    EXPECT_TRUE(f.item->getUsedImages().source()->empty());
    EXPECT_EQ(f.item->minImagesRequired(), 0);
}

TEST(Personalised, AnUndoAfterPreparationBringsBackTheValuesAndEveryOfferedPhoto) {
    FairyFixture f;
    auto image = f.field(1, "IMAGE");
    auto a = photo(5), b = photo(6);
    f.item->projectImages.add(a);
    f.item->projectImages.add(b);
    f.item->savedCartItem = std::make_shared<SavedCartItem>();
    f.item->styleValues().setValueForField(*image, "5");
    // Restoring from the item's own values makes "5" the saved state that the later reset returns
    // to.
    f.item->restoreModuleDataXML(xml(f.item->styleValues().serialize()));
    f.item->styleValues().setValueForField(*image, "6");
    // Preparing with "6" cuts the offered photos down to the one in use, so the reset has to bring
    // back photo 5 as well as the old value.
    f.item->prepareForSaving(xml(f.item->styleValues().serialize()));
    EXPECT_EQ(*f.item->projectImages.source(), std::vector<AlbumImagePtr>{b}) << "shrunk to the used photo";
    f.item->reset();
    EXPECT_EQ(f.item->styleValues().getValueForField(*image), "5");
    EXPECT_EQ(*f.item->projectImages.source(), (std::vector<AlbumImagePtr>{a, b}));
}

// Pins the exact text, since restoring reads this same format back.
TEST(Personalised, TheValuesAreWrittenAsItemsOfFieldIdAndValue) {
    FairyFixture f;
    auto image = f.field(12, "IMAGE");
    f.item->styleValues().setValueForField(*image, "5");
    EXPECT_EQ(f.item->styleValues().serialize(), "<items><item><fieldId>12</fieldId><fieldValue>5</fieldValue></item></items>");
}

}  // namespace
