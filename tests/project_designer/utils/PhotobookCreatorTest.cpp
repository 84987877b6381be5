/*
 * Checks how a photobook's page list is built from a book product and a cover product, and how it
 * is rebuilt from saved XML. Two fake products supply round measurements, and a fixture lets a
 * test change them before creating a book. The tests then look at page order, editable and stiff
 * flags, glued neighbours, holes, backgrounds and display geometry for plain, window, cut-out,
 * lay-flat and single-sided books. The restore tests save a created book, load it through a new
 * creator and compare the two, or feed in hand-written XML with stored widths.
 */
#include "project_designer/utils/PhotobookCreator.h"

#include <pugixml.hpp>
#include <gtest/gtest.h>

#include "project_designer/utils/XMLUtil.h"
#include "project_designer/views/containers/BackgroundConstant.h"
#include "project_designer/views/containers/BookDataVO.h"
#include "project_designer/views/containers/CoverDataVO.h"
#include "project_designer/views/containers/HolderVO.h"

using namespace project_designer::views::containers;
using project_designer::utils::PhotobookCreator;
using project_designer::utils::XMLUtil;

namespace {

constexpr double kPhotobookTol = 1e-9;

struct Book : project_designer::model::IBook {
    bool flat = false;
    bool single = false;
    double width() const override { return 200; }
    double height() const override { return 300; }
    double bleedX() const override { return 3; }
    double bleedY() const override { return 3; }
    double trimX() const override { return 2; }
    double trimY() const override { return 2; }
    // 200 plus 3 bleed and 2 trim on both sides gives 210. A lay-flat page has that margin on one
    // side only, hence 205.
    double getPrintWidth() const override { return flat ? 205 : 210; }
    double getPrintHeight() const override { return 310; }
    bool layFlat() const override { return flat; }
    bool singleSide() const override { return single; }
};

// A cover slightly larger than the book's pages, 210 x 310 against 200 x 300. The public fields
// are switches that tests set before creating a book.
struct Cover : project_designer::model::ICover {
    std::string colour;
    std::string inside = "0xEEEEEE";
    std::string hole;  // "", "WINDOW" or "CUT_OUT"
    bool hard = true;
    bool personal = false;
    double width() const override { return 210; }
    double height() const override { return 310; }
    double bleedX() const override { return 3; }
    double bleedY() const override { return 3; }
    double trimX() const override { return 2; }
    double trimY() const override { return 2; }
    double getPrintWidth() const override { return 220; }  // width + bleed + trim + half the spine
    // 310 plus 5 of bleed and trim at the top and at the bottom.
    double getPrintHeight() const override { return 320; }
    std::string colourCode() const override { return colour; }
    double spineWidth() const override { return 10; }
    bool hardCover() const override { return hard; }
    // Derived from the hole type, so setting that one string turns the hole on and the two cannot
    // disagree.
    bool hasHole() const override { return !hole.empty(); }
    double holeX() const override { return 50; }
    double holeY() const override { return 60; }
    double holeWidth() const override { return 100; }
    double holeHeight() const override { return 80; }
    std::string holeType() const override { return hole; }
    bool personalised() const override { return personal; }
    std::string insideCoverColorCode() const override { return inside; }
};

struct Fixture {
    std::shared_ptr<Book> book = std::make_shared<Book>();
    std::shared_ptr<Cover> cover = std::make_shared<Cover>();
    // Room for exactly one page at design scale.
    SizeVO unscaled{210, 310};

    // Builds a new creator per call from the shared products, so a test can change book or cover
    // and call again to see the effect.
    std::shared_ptr<BookDataVO> create(int n) { return PhotobookCreator(book, cover).createNewProject(unscaled, n); }
};

// Flattens the flags into one vector so that a whole book can be compared in a single expectation.
std::vector<bool> editableOf(const BookDataVO& book) {
    std::vector<bool> result;
    for (const auto& p : book.pages) result.push_back(p->editable());
    return result;
}

}  // namespace

TEST(PhotobookCreator, RequiresBothProducts) {
    Fixture f;
    try {
        PhotobookCreator(nullptr, f.cover);
        // Reached only if the constructor did not throw; FAIL then leaves the test.
        FAIL();
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "bookData and coverData are required for app to move on");
    }
    EXPECT_THROW(PhotobookCreator(f.book, nullptr), std::invalid_argument);
    // The cover spread flat: two covers of 210 and the spine of 10 make 430, over a height of 310.
    EXPECT_DOUBLE_EQ(PhotobookCreator(f.book, f.cover).fullAspectRatio(), 430.0 / 310);
}

TEST(PhotobookCreator, PlainBookSequence) {
    Fixture f;
    auto book = f.create(4);
    // Four content pages between two cover pages at the front and two at the back.
    ASSERT_EQ(book->pages.size(), 8u);
    EXPECT_EQ(book->startPageIndex, 2);
    // The end index is exclusive here: content occupies 2 to 5, and 6 is the inside of the back
    // cover.
    EXPECT_EQ(book->endPageIndex, 6);
    EXPECT_FALSE(book->layFlat);
    const std::vector<bool> classes = {true, true, false, false, false, false, true, true};
    for (size_t i = 0; i < classes.size(); ++i) {
        EXPECT_EQ(std::dynamic_pointer_cast<CoverDataVO>(book->pages[i]) != nullptr, classes[i]) << i;
        EXPECT_EQ(book->pages[i]->index(), static_cast<int>(i));
    }
    EXPECT_EQ(editableOf(*book), (std::vector<bool>{false, false, true, true, true, true, false, false}));
    auto insideFront = std::dynamic_pointer_cast<CoverDataVO>(book->pages[1]);
    ASSERT_TRUE(insideFront->behindPage());
    // The inside of the cover has the same class as the outside, so code has to ask isCover and
    // not rely on the type.
    EXPECT_FALSE(insideFront->isCover());
    EXPECT_TRUE(std::dynamic_pointer_cast<CoverDataVO>(book->pages[0])->isCover());
    EXPECT_TRUE(book->pages[0]->stiff());
    EXPECT_FALSE(book->pages[2]->stiff());
    EXPECT_FALSE(book->pages[2]->stickPageVO());
    EXPECT_FALSE(book->pages[0]->holePos());
}

TEST(PhotobookCreator, DisplayGeometryWithBleedAndSpine) {
    Fixture f;
    auto book = f.create(2);
    const auto& front = *book->pages[0];    // right-hand cover: half spine on its inner edge
    const auto& insideFront = *book->pages[1];
    const auto& content = *book->pages[2];
    EXPECT_EQ(front.width(), 210);
    EXPECT_NEAR(front.displayWidth(), 220, kPhotobookTol);  // its print width at design scale
    EXPECT_NEAR(front.displayHeight(), 320, kPhotobookTol);
    // Half of the spine width of 10. The inside cover's -5 further down comes from 3 bleed + 2
    // trim instead, so equal numbers here have different sources.
    EXPECT_NEAR(front.displayX(), -5, kPhotobookTol);
    EXPECT_NEAR(front.displayY(), -5, kPhotobookTol);
    EXPECT_NEAR(insideFront.displayX(), -5, kPhotobookTol);  // left-hand: bleed on its outer edge
    EXPECT_EQ(front.printWidth(), 220);
    EXPECT_EQ(front.printHeight(), 320);
    EXPECT_NEAR(content.displayWidth(), 210, kPhotobookTol);
    EXPECT_NEAR(content.displayX(), -5, kPhotobookTol);
    EXPECT_EQ(content.printWidth(), 210);

    auto behind = std::dynamic_pointer_cast<CoverDataVO>(book->pages[1])->behindPage();
    EXPECT_EQ(behind->width(), 200);
    EXPECT_EQ(behind->bgColor(), "0xEEEEEE");
    // The shown cover is 320 high and the page behind it 300, so centring leaves 10 above.
    EXPECT_NEAR(behind->displayY(), 10, kPhotobookTol);
    // The shown cover is 20 wider than the page. Of that, 15 lies on the outer side (10 for the
    // larger cover, 5 for bleed and trim) and 5 at the spine. The back cover mirrors this, so its
    // page starts at 5.
    EXPECT_NEAR(behind->displayX(), 15, kPhotobookTol);
    auto backBehind = std::dynamic_pointer_cast<CoverDataVO>(book->pages[4])->behindPage();
    EXPECT_NEAR(backBehind->displayX(), 5, kPhotobookTol);

    // Lay-flat pages bleed on the outer side only.
    f.book->flat = true;
    // The products are shared, so this second book picks up the flag while the first keeps its
    // pages. Pages 4 and 5 are a right-hand and a left-hand page.
    auto flat = f.create(2);
    const auto& right = *flat->pages[4];
    const auto& left = *flat->pages[5];
    EXPECT_NEAR(right.displayWidth(), 205, kPhotobookTol);
    // The right-hand page has its margin on the far edge and so starts at 0; the left-hand one has
    // it on the near edge and starts at -5.
    EXPECT_NEAR(right.displayX(), 0, kPhotobookTol);
    EXPECT_NEAR(left.displayX(), -5, kPhotobookTol);
}

TEST(PhotobookCreator, WindowCoverBook) {
    Fixture f;
    f.cover->hole = "WINDOW";
    auto book = f.create(4);
    // A window adds one leaf, pages 2 and 3, in front of the four content pages, which moves the
    // start index from 2 to 4.
    ASSERT_EQ(book->pages.size(), 10u);
    EXPECT_EQ(book->startPageIndex, 4);
    EXPECT_EQ(book->endPageIndex, 8);
    EXPECT_TRUE(book->pages[0]->editable());
    // The front of the added leaf is glued to the inside of the cover, and the link has to be set
    // in both directions.
    EXPECT_EQ(book->pages[2]->stickPageVO(), book->pages[1]);
    EXPECT_EQ(book->pages[1]->stickPageVO(), book->pages[2]);
    EXPECT_FALSE(book->pages[2]->editable());
    EXPECT_FALSE(book->pages[3]->editable());
    EXPECT_EQ(book->pages[2]->background()->hexColor(), "0xEEEEEE");
    EXPECT_EQ(book->pages[3]->background()->hexColor(), "0xEEEEEE");
    EXPECT_TRUE(book->pages[2]->stiff());
    // The front cover's background is a see-through copy; the shared default stays opaque.
    EXPECT_NE(book->pages[0]->background(), BackgroundConstant::DEFAULT_COVER_BG());
    EXPECT_DOUBLE_EQ(book->pages[0]->background()->alpha(), 0.8);
    EXPECT_DOUBLE_EQ(BackgroundConstant::DEFAULT_COVER_BG()->alpha(), 1);
    // Compares pointers: the untouched back cover uses the shared default object itself, which is
    // why the front needs its own copy before its alpha is changed.
    EXPECT_EQ(book->pages[9]->background(), BackgroundConstant::DEFAULT_COVER_BG());
    // Holes: on the front cover and its inside, and hidden behind the window on page 2.
    ASSERT_TRUE(book->pages[0]->holePos());
    EXPECT_EQ(*book->pages[0]->holePos(), platform::Rectangle(50, 60, 100, 80));
    EXPECT_TRUE(book->pages[0]->holeVisible());
    ASSERT_TRUE(book->pages[1]->holePos());
    // Equal position but separate objects, so altering one page's hole leaves the other alone.
    EXPECT_NE(book->pages[1]->holePos(), book->pages[0]->holePos());
    ASSERT_TRUE(book->pages[2]->holePos());
    // The page is 10 shorter than the cover and centred on it, so the hole sits 5 higher: 60 - 5 =
    // 55. The x position carries over unchanged.
    EXPECT_EQ(*book->pages[2]->holePos(), platform::Rectangle(50, 55, 100, 80));
    EXPECT_FALSE(book->pages[2]->holeVisible());
    EXPECT_EQ(book->pages[2]->holeAspect(), BookPageVO::HOLE_ASPECT_FIT);
    EXPECT_EQ(std::dynamic_pointer_cast<CoverDataVO>(book->pages[0])->holeType(), "WINDOW");
    // Page 8 is the inside of the back cover, which has no hole.
    EXPECT_EQ(std::dynamic_pointer_cast<CoverDataVO>(book->pages[8])->holeType(), "");
}

TEST(PhotobookCreator, CutOutCover) {
    Fixture f;
    f.cover->hole = "CUT_OUT";
    auto book = f.create(2);
    // Unlike a window, a cut-out adds no leaf, so the hole lands on the first content page. It is
    // visible there, and the front cover is not editable.
    ASSERT_EQ(book->pages.size(), 6u);
    EXPECT_FALSE(book->pages[0]->editable());
    ASSERT_TRUE(book->pages[2]->holePos());
    EXPECT_EQ(*book->pages[2]->holePos(), platform::Rectangle(50, 55, 100, 80));
    EXPECT_TRUE(book->pages[2]->holeVisible());
    EXPECT_EQ(book->pages[2]->holeAspect(), BookPageVO::HOLE_ASPECT_AUTO);
}

TEST(PhotobookCreator, LayFlatBook) {
    Fixture f;
    f.book->flat = true;
    auto book = f.create(4);
    ASSERT_EQ(book->pages.size(), 10u);
    // Page 2 is glued to the cover and is skipped by the start index. The glued page 7 at the
    // other end still lies below the end index, so the range by itself does not tell which pages
    // can be edited.
    EXPECT_EQ(book->startPageIndex, 3);
    EXPECT_EQ(book->endPageIndex, 8);
    EXPECT_TRUE(book->layFlat);
    EXPECT_TRUE(book->pages[2]->stiff());
    EXPECT_TRUE(book->pages[3]->stiff());
    EXPECT_FALSE(book->pages[2]->editable());
    EXPECT_TRUE(book->pages[3]->editable());
    EXPECT_EQ(book->pages[2]->background(), BackgroundConstant::DEFAULT_PAGE_BG());
    EXPECT_EQ(book->pages[7]->stickPageVO(), book->pages[8]);
    EXPECT_EQ(book->pages[8]->stickPageVO(), book->pages[7]);
    EXPECT_FALSE(book->pages[7]->editable());
    EXPECT_TRUE(book->pages[7]->stiff());
    // Pages 6 and 7 are the two sides of the last leaf, as 2 and 3 are of the first, so stiffness
    // applies to both sides. Page 5 belongs to an ordinary leaf.
    EXPECT_TRUE(book->pages[6]->stiff());
    EXPECT_FALSE(book->pages[5]->stiff());
}

TEST(PhotobookCreator, SingleSidedBookLeavesLeftPagesUnedited) {
    Fixture f;
    f.book->single = true;
    auto book = f.create(4);
    EXPECT_TRUE(book->singleSide);
    EXPECT_TRUE(book->pages[2]->editable());
    // Odd indices are left-hand pages.
    EXPECT_FALSE(book->pages[3]->editable());
    EXPECT_TRUE(book->pages[4]->editable());
    EXPECT_FALSE(book->pages[5]->editable());
}

TEST(PhotobookCreator, CoverBackgrounds) {
    Fixture f;
    f.cover->colour = "0x112233";
    auto coloured = f.create(2);
    // With two content pages the book has six pages, so these four are the front and back cover,
    // outside and inside.
    for (size_t i : {0u, 1u, 4u, 5u}) {
        EXPECT_EQ(coloured->pages[i]->background()->hexColor(), "0x112233") << i;
        EXPECT_NE(coloured->pages[i]->background(), BackgroundConstant::DEFAULT_COVER_BG());
    }
    // Separate objects of the same colour, so changing one side of the cover does not recolour the
    // other.
    EXPECT_NE(coloured->pages[0]->background(), coloured->pages[1]->background());
    EXPECT_EQ(coloured->pages[2]->background(), BackgroundConstant::DEFAULT_PAGE_BG());

    // The colour code is still set, so this also shows that a personalised cover takes precedence
    // over it: the default background returns and both outer covers can be edited.
    f.cover->personal = true;
    auto personal = f.create(2);
    EXPECT_EQ(personal->pages[0]->background(), BackgroundConstant::DEFAULT_COVER_BG());
    EXPECT_TRUE(personal->pages[0]->editable());
    EXPECT_TRUE(personal->pages[5]->editable());
}

TEST(PhotobookCreator, ScaledToTheScreen) {
    Fixture f;
    f.cover->hole = "CUT_OUT";
    // The scale is the smaller of 105 / 210 and 1000 / 310, so the width limits it to 0.5. Sizes
    // and hole coordinates are halved.
    auto book = PhotobookCreator(f.book, f.cover).createNewProject(SizeVO(105, 1000), 2);
    EXPECT_DOUBLE_EQ(book->width(), 105);
    EXPECT_DOUBLE_EQ(book->pages[0]->width(), 105);
    EXPECT_DOUBLE_EQ(book->pages[2]->width(), 100);
    EXPECT_EQ(*book->pages[0]->holePos(), platform::Rectangle(25, 30, 50, 40));
    // The inverse of the display scale: 1 / 0.5 = 2 leads back to the design size.
    EXPECT_DOUBLE_EQ(book->pages[0]->originalScale(), 2);
}

TEST(PhotobookCreator, RestoreRoundTrip) {
    Fixture f;
    f.cover->hole = "WINDOW";
    auto created = f.create(4);
    auto holder = std::make_shared<HolderVO>();
    holder->setWidth(50);
    holder->setHeight(40);
    holder->setImageID(3);
    // Page 5 is the second content page, as the window's extra leaf moves the content to 4 to 7.
    created->pages[5]->updateHolders({holder});
    pugi::xml_document doc;
    // The node is only a handle into doc, so doc must stay alive until the last use of module at
    // the end of the test.
    pugi::xml_node module = created->getDataXML(doc);

    auto restored = PhotobookCreator(f.book, f.cover).restoreFromProjectXML(module, f.unscaled);
    ASSERT_EQ(restored->pages.size(), created->pages.size());
    EXPECT_EQ(restored->startPageIndex, 4);
    EXPECT_EQ(restored->endPageIndex, 8);
    EXPECT_EQ(restored->pages[0]->width(), 210);  // stored at display width = print width
    EXPECT_EQ(restored->pages[2]->width(), 200);
    // The flags have to come back the same, including those of the added leaf.
    EXPECT_EQ(editableOf(*restored), editableOf(*created));
    EXPECT_EQ(restored->pages[5]->numImageHolders(), 1);
    EXPECT_EQ(restored->pages[1]->stickPageVO(), restored->pages[2]);
    EXPECT_TRUE(restored->pages[3]->stiff());
    EXPECT_DOUBLE_EQ(restored->pages[0]->background()->alpha(), 0.8);
    // Making the restored front cover see-through must not touch the shared defaults, which other
    // books use as well.
    EXPECT_DOUBLE_EQ(BackgroundConstant::DEFAULT_COVER_BG()->alpha(), 1);
    EXPECT_DOUBLE_EQ(BackgroundConstant::DEFAULT_PAGE_BG()->alpha(), 1);
    ASSERT_TRUE(restored->pages[2]->holePos());
    EXPECT_FALSE(restored->pages[2]->holeVisible());
    EXPECT_TRUE(std::dynamic_pointer_cast<CoverDataVO>(restored->pages[8])->behindPage());
    pugi::xml_document again;
    // Saving the restored book must give the same text, which also catches differences the checks
    // above do not look at.
    EXPECT_EQ(XMLUtil::toString(restored->getDataXML(again)), XMLUtil::toString(module));
}

TEST(PhotobookCreator, RestoredLayFlatBookWithAHole) {
    Fixture f;
    f.book->flat = true;
    f.cover->hole = "CUT_OUT";
    auto created = f.create(2);
    // Creating and restoring differ here: the restored book below does get holes, taken from the
    // cover product.
    EXPECT_FALSE(created->pages[0]->holePos());  // a new lay-flat book has no hole
    pugi::xml_document doc;
    auto restored = PhotobookCreator(f.book, f.cover).restoreFromProjectXML(created->getDataXML(doc), f.unscaled);
    const size_t n = restored->pages.size();
    // Two content pages, four cover pages and the two glued pages.
    ASSERT_EQ(n, 8u);
    ASSERT_TRUE(restored->pages[0]->holePos());
    ASSERT_TRUE(restored->pages[1]->holePos());
    EXPECT_TRUE(restored->pages[1]->holeVisible());
    ASSERT_TRUE(restored->pages[2]->holePos());  // the cut-out shows the first leaf
    // Counted from the end: n - 2 = 6 is the inside back cover, n - 3 = 5 the page glued to it,
    // and n - 4 = 4 the other side of that stiff leaf.
    EXPECT_EQ(restored->pages[n - 2]->stickPageVO(), restored->pages[n - 3]);
    EXPECT_TRUE(restored->pages[n - 4]->stiff());
    EXPECT_EQ(restored->startPageIndex, 3);
}

TEST(PhotobookCreator, RestoreRescalesFromTheStoredDisplayWidth) {
    Fixture f;
    // Cover pages are stored at 440 against a print width of 220, content pages at 420 against
    // 210: a factor of 2 in both cases.
    auto doc = XMLUtil::parse(
        "<module><pages><page displayWidth=\"440\"/><page displayWidth=\"440\"/><page displayWidth=\"420\"/>"
        "<page displayWidth=\"420\"/><page displayWidth=\"440\"/><page displayWidth=\"440\"/></pages></module>");
    auto restored = PhotobookCreator(f.book, f.cover).restoreFromProjectXML(doc->document_element(), SizeVO(420, 620));
    // Stored at twice the print width: design sizes 420 x 620 and 400 x 600, shown at scale 1.
    EXPECT_DOUBLE_EQ(restored->pages[0]->width(), 420);
    EXPECT_DOUBLE_EQ(restored->pages[2]->height(), 600);
    EXPECT_DOUBLE_EQ(restored->width(), 420);
}

TEST(PhotobookCreator, BadModuleXML) {
    Fixture f;
    PhotobookCreator creator(f.book, f.cover);
    // No page list, an empty one and one with three pages are rejected with the same message. The
    // list of four below gets past this check and fails on its widths instead.
    for (const char* text : {"<module/>", "<module><pages/></module>",
                             "<module><pages><page displayWidth=\"220\"/><page/><page/></pages></module>"}) {
        auto doc = XMLUtil::parse(text);
        try {
            creator.restoreFromProjectXML(doc->document_element(), f.unscaled);
            FAIL() << text;
        } catch (const std::runtime_error& e) {
            EXPECT_STREQ(e.what(), "XML format is invalid, no pages list found");
        }
    }
    auto noWidth = XMLUtil::parse("<module><pages><page/><page/><page/><page/></pages></module>");
    try {
        creator.restoreFromProjectXML(noWidth->document_element(), f.unscaled);
        FAIL();
    } catch (const std::invalid_argument& e) {
        // A missing width attribute reads as 0, which leaves the page without a size.
        EXPECT_STREQ(e.what(), "Invalid dimensions: 0x0");
    }
    // The first cover page has a valid width this time, while the first content page has a
    // negative one. Only the exception type is checked.
    auto badBookPage = XMLUtil::parse(
        "<module><pages><page displayWidth=\"220\"/><page/><page displayWidth=\"-3\"/><page/></pages></module>");
    EXPECT_THROW(creator.restoreFromProjectXML(badBookPage->document_element(), f.unscaled), std::invalid_argument);
}
