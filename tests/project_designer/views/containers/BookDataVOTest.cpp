/*
 * Checks how a book writes its pages to XML, refuses bad sizes, rescales, and clones its pages.
 * Most pages come from one helper and go straight into the book's public page list, so no building
 * step is needed before the book is written or rescaled. A cover sits in that list like a page and
 * may hold a second page behind it, which the book reaches only through the cover.
 */
#include <stdexcept>

#include <gtest/gtest.h>

#include "project_designer/support/DesignTestSupport.h"
#include "project_designer/views/containers/BookDataVO.h"
#include "project_designer/views/containers/CoverDataVO.h"
#include "project_designer/views/containers/HolderVO.h"

using namespace project_designer::views::containers;
using namespace design_test;

namespace {

// Display and print sizes are both set to w by h, so a test can write or rescale the page without
// further setup.
BookPageVOPtr makeBookPage(int index, double w = 100, double h = 100) {
    auto page = std::make_shared<BookPageVO>(w, h);
    page->setIndex(index);
    page->setDisplayX(0);
    page->setDisplayY(0);
    page->setDislpayDimensions(w, h);
    page->setPrintDimensions(w, h);
    return page;
}

TEST(BookDataVOTest, NewDocumentWritesEmptyPages) {
    BookDataVO book(200, 100);
    EXPECT_TRUE(book.pages.empty());
    EXPECT_EQ(moduleXml(book), "<module><pages/></module>");
}

TEST(BookDataVOTest, InvalidDimensions) {
    // A try block is used instead of EXPECT_THROW because the message is checked too; FAIL ends
    // the test if nothing is thrown.
    try {
        BookDataVO(-5, 2.5);
        FAIL() << "no error";
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "Invalid dimensions: -5x2.5");
    }
    // NaN compares false with every number, so a check for negative sizes alone would let it pass.
    EXPECT_THROW(BookDataVO(1, std::nan("")), std::invalid_argument);
}

TEST(BookDataVOTest, PagesWrittenInOrder) {
    BookDataVO book(100, 100);
    for (int i = 0; i < 3; ++i) book.pages.push_back(makeBookPage(i));
    book.pages[1]->setEditable(true);
    pugi::xml_document doc;
    book.getDataXML(doc);
    pugi::xml_node pages = doc.first_child().child("pages");
    std::vector<std::string> enabled;
    // A missing attribute reads as an empty string in pugixml, so a page that wrote no enabled
    // flag would fail the comparison below instead of counting as false.
    for (pugi::xml_node p : pages.children("page")) enabled.push_back(p.attribute("enabled").value());
    EXPECT_EQ(enabled, (std::vector<std::string>{"false", "true", "false"}));
}

TEST(BookPageVOTest, PositionAlternatesFromRight) {
    EXPECT_EQ(makeBookPage(0)->position(), "right");
    EXPECT_EQ(makeBookPage(1)->position(), "left");
    EXPECT_EQ(makeBookPage(2)->position(), "right");
}

TEST(BookPageVOTest, RescaleHalvesHoleAndCoverRescalesBehindPage) {
    BookDataVO book(100, 100);
    auto page = makeBookPage(1);
    page->setHolePos(std::make_shared<platform::Rectangle>(10, 20, 30, 40));
    auto cover = std::make_shared<CoverDataVO>(100, 100);
    cover->setDisplayX(0);
    cover->setDisplayY(0);
    cover->setDislpayDimensions(100, 100);
    auto behind = makeBookPage(0, 90, 90);
    // The page behind is not in book.pages, so its change from 90 to 45 shows that the cover
    // passes the scale on.
    cover->setBehindPage(behind);
    book.pages = {cover, page};
    book.rescale(0.5);
    EXPECT_DOUBLE_EQ(book.width(), 50);
    EXPECT_EQ(*page->holePos(), platform::Rectangle(5, 10, 15, 20));
    EXPECT_DOUBLE_EQ(page->width(), 50);
    EXPECT_DOUBLE_EQ(behind->width(), 45);
    // The original scale is the factor that leads back to the size before rescaling: 1 / 0.5 = 2.
    EXPECT_DOUBLE_EQ(cover->originalScale(), 2);
}

TEST(BookPageVOTest, CoverKinds) {
    CoverDataVO outer(10, 10);
    EXPECT_TRUE(outer.isCover());
    EXPECT_FALSE(outer.isBehindCover());
    CoverDataVO inner(10, 10);
    // One class serves both kinds of cover; holding a page behind it turns isCover() off and
    // isBehindCover() on.
    inner.setBehindPage(std::make_shared<BookPageVO>(5, 5));
    EXPECT_FALSE(inner.isCover());
    EXPECT_TRUE(inner.isBehindCover());
    EXPECT_FALSE(BookPageVO(1, 1).isCover());
}

TEST(BookPageVOTest, CloneCarriesSettingsAndSharesReferences) {
    auto page = makeBookPage(3);
    page->setBgColor("#FF0000");
    page->setStiff(true);
    page->setHoleVisible(true);
    page->setHoleAspect(BookPageVO::HOLE_ASPECT_FIT);
    page->setLabel("Page 3");
    page->setHolePos(std::make_shared<platform::Rectangle>(1, 2, 3, 4));
    auto stuck = makeBookPage(4);
    page->setStickPageVO(stuck);
    auto copy = std::dynamic_pointer_cast<BookPageVO>(page->clone());
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->bgColor(), "#FF0000");
    EXPECT_TRUE(copy->stiff());
    EXPECT_TRUE(copy->holeVisible());
    EXPECT_EQ(copy->holeAspect(), BookPageVO::HOLE_ASPECT_FIT);
    EXPECT_EQ(copy->label(), "Page 3");
    // Shared pointers compare by address, so these two checks require the copy to share the
    // rectangle and the stuck page, not to duplicate them.
    EXPECT_EQ(copy->holePos(), page->holePos());
    EXPECT_EQ(copy->stickPageVO(), stuck);
    // No position was set on the copy: left follows from the cloned odd index 3.
    EXPECT_EQ(copy->position(), "left");

    auto cover = std::make_shared<CoverDataVO>(10, 10);
    cover->setHoleType(CoverDataVO::HOLE_TYPE_WINDOW);
    auto behind = std::make_shared<BookPageVO>(5, 5);
    cover->setBehindPage(behind);
    cover->setBgColor("000000");
    auto coverCopy = std::dynamic_pointer_cast<CoverDataVO>(cover->clone());
    ASSERT_TRUE(coverCopy);
    EXPECT_EQ(coverCopy->holeType(), "WINDOW");
    EXPECT_EQ(coverCopy->behindPage(), behind);
    EXPECT_EQ(coverCopy->bgColor(), "000000");
}

}  // namespace
