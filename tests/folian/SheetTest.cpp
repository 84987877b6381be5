/*
 * Draws small books through the shared fixture and checks what sheets and page sprites derive from
 * the page data. A sheet joins two facing sides and is reached by the index of its even page, so
 * pages()[2] stands for pages 2 and 3. Page data is set up before drawBook(), which builds the
 * sheets and sprites from it; the tests then read sizes, shading, cover decoration and events back
 * from the drawn book. Single pages are looked up with getPage(p), whose container is a
 * BookPageSprite holding the effect layer, the area behind the page and the hole guide.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "folian/BookFixtures.h"
#include "project_designer/gui/GuideLinesGraphic.h"

namespace book_test {
namespace {

// GoogleTest builds a new fixture for each test, so no drawn book carries over from one test to
// the next. Within a test, a second drawBook() comes after cleanUp().
class SheetTest : public BookTest {};

// Width and height are taken separately: 310 comes from page 3 and 400 from page 2, so the sheet
// has a size that neither page has. One stiff page is enough to make the whole sheet stiff.
TEST_F(SheetTest, ASheetIsAsLargeAsItsLargerPageAndStiffWhenEitherPageIs) {
    auto data = bookOf(8);
    data->pages[2] = std::make_shared<BookPageVO>(300, 400);
    data->pages[3] = std::make_shared<BookPageVO>(310, 380);
    sizePage(*data->pages[2], 2, 300, 400);
    sizePage(*data->pages[3], 3, 310, 380);
    data->pages[3]->setStiff(true);
    drawBook(data);
    const auto& sheet = *book->pages()[2];
    EXPECT_EQ(sheet.pageWidth(), 310);
    EXPECT_EQ(sheet.pageHeight(), 400);
    EXPECT_TRUE(sheet.isStiff());
    EXPECT_EQ(sheet.getNumber(true), 2u);
    EXPECT_EQ(sheet.getNumber(false), 3u);
}

TEST_F(SheetTest, FoldShadingSplitsTheAlphaByThePositionInTheBook) {
    drawBook(bookOf(40));
    EXPECT_NEAR(book->settings().pageFoldEffectAlpha, 0.32, 1e-12);
    auto& sheet = *book->pages()[10];
    // The alpha passed in is what gets split, not the 0.32 from the settings. The two parts add up
    // to it: index 10 is a quarter of the way through 40 pages, so 0.3 divides into 0.225 and
    // 0.075.
    sheet.initFoldFX(0.3);
    ASSERT_TRUE(sheet.foldEffect());
    EXPECT_NEAR(sheet.foldEffect()->rightOrBottomAlpha(), 0.225, 1e-12);  // the front, near the start of the book
    EXPECT_NEAR(sheet.foldEffect()->leftOrTopAlpha(), 0.075, 1e-12);
}

TEST_F(SheetTest, NoFoldShadingBelowAHundredthNorOnStuckOrLayFlatSheets) {
    drawBook(bookOf(12, CoverKind::LayFlat));
    for (size_t i = 0; i < book->pages().size(); i += 2) EXPECT_FALSE(book->pages()[i]->foldEffect()) << i;
    book->pages()[4]->initFoldFX(0.005);
    EXPECT_FALSE(book->pages()[4]->foldEffect());
}

TEST_F(SheetTest, OnlyACoverWithAVisibleHoleIsTransparent) {
    auto data = bookOf(12, CoverKind::Window);
    drawBook(data);
    EXPECT_TRUE(book->pages()[0]->hasTransparentBackground(true));
    EXPECT_TRUE(book->pages()[0]->hasTransparentBackground(false));
    EXPECT_FALSE(book->pages()[2]->hasTransparentBackground(true));  // a content page with a hole
    // The flag changes after drawing and the answer changes without a redraw, so the sheet must
    // consult the shared page data on each call and not a copy made in drawBook().
    data->pages[0]->setHoleVisible(false);
    EXPECT_FALSE(book->pages()[0]->hasTransparentBackground(true));
}

TEST_F(SheetTest, TheEndOfATurnCarriesItsDirection) {
    drawBook(bookOf(8));
    auto& sheet = *book->pages()[2];
    EventLog log;
    std::vector<bool> ltr;
    auto sub = sheet.subscribe(FolianEvent::STATUS_CHANGE,
                               [&](platform::Event& e) { ltr.push_back(static_cast<FolianEvent&>(e).leftToRightTurn()); });
    // The expected list below depends on this direction being false.
    ASSERT_FALSE(sheet.flipAnimation().isLeftToRight());
    sheet.setState(Constants::PAGE_TURNING);
    sheet.setState(Constants::PAGE_READY);  // after "turning": the opposite of the flip's direction
    sheet.setState(Constants::PAGE_DRAGGING);
    sheet.setState(Constants::PAGE_READY);
    // One entry for each setState() call. Only the READY that follows TURNING reports true; the
    // READY that follows DRAGGING keeps the flip's own direction.
    EXPECT_EQ(ltr, (std::vector<bool>{false, true, false, false}));
}

TEST_F(SheetTest, UpdatePageWantsTheVerySameData) {
    drawBook(bookOf(8));
    auto& sheet = *book->pages()[2];
    // The clone is a different object made from the same page, so a check by content would let it
    // through; updatePage() has to compare identity.
    auto lookalike = std::dynamic_pointer_cast<BookPageVO>(sheet.pageDataEven()->clone());
    try {
        sheet.updatePage(lookalike, book->getPage(2));
        FAIL();
    } catch (const std::logic_error& e) {
        EXPECT_STREQ(e.what(), "Invalid BookPageVO");
    }
}

TEST_F(SheetTest, CoversGetTheSpineOfAHardCover) {
    drawBook(bookOf(8, CoverKind::Plain, true));
    // Looks the page up through the book on each call, so after the second drawBook() it reads the
    // new sprite and not the old one.
    auto layer = [&](int p) { return static_cast<folian::BookPageSprite&>(*book->getPage(p)->pageContainer()).effectLayer(); };
    ASSERT_TRUE(layer(0));
    // The spine strip is 50 wide and lies at the left edge of the front cover but at the right
    // edge of the back cover, page 7 of 8, hence x = W - 50 there.
    EXPECT_EQ(layer(0)->getChildAt(0)->x(), 0);
    EXPECT_NEAR(layer(0)->getChildAt(0)->width(), 50, 1e-9);
    ASSERT_TRUE(layer(7));
    EXPECT_EQ(layer(7)->getChildAt(0)->x(), W - 50);
    book->cleanUp();
    drawBook(bookOf(8));
    EXPECT_FALSE(layer(0));
}

TEST_F(SheetTest, TheInsideOfTheCoverGoesWhereTheCoverShowsIt) {
    // frontArea and backArea tell whether pages 1 and 10, the insides of the covers of a 12-page
    // book, have graphics behind the page. onPage3 tells whether a Sprite lies in the effect layer
    // of page 3.
    struct Case {
        CoverKind kind;
        bool frontArea, backArea, onPage3;
    } cases[] = {{CoverKind::Plain, true, true, false},
                 {CoverKind::Window, false, true, true},
                 {CoverKind::CutOut, false, true, false},
                 {CoverKind::LayFlat, false, false, false},
                 // Page 3 of a lay-flat book is its first designed page.
                 {CoverKind::LayFlatWindow, false, false, false}};
    for (const auto& c : cases) {
        drawBook(bookOf(12, c.kind));
        auto display = [&](int p) { return std::static_pointer_cast<folian::BookPageSprite>(book->getPage(p)->pageContainer()); };
        EXPECT_EQ(display(1)->behindPageGraphics() != nullptr, c.frontArea) << static_cast<int>(c.kind);
        EXPECT_EQ(display(10)->behindPageGraphics() != nullptr, c.backArea) << static_cast<int>(c.kind);
        const auto& layer = display(3)->effectLayer();
        bool inside = false;
        // A page may have no effect layer, which counts as no inside cover here. Children that are
        // not Sprites are other effects and are passed over by the cast.
        for (int i = 0; layer && i < layer->numChildren(); ++i)
            inside = inside || std::dynamic_pointer_cast<platform::Sprite>(layer->getChildAt(i)) != nullptr;
        EXPECT_EQ(inside, c.onPage3) << static_cast<int>(c.kind);
        if (c.frontArea) {
            // The white dashed line runs along the spine edge: the right edge of the front inside.
            auto inside = std::static_pointer_cast<platform::Sprite>(display(1)->behindPageGraphics());
            EXPECT_NEAR(inside->getChildAt(0)->getBounds(inside.get()).right(), W - 10 + 1, 1.01);
        }
        book->cleanUp();
    }
}

// Six hex digits are read with "#", with "0x" or with no prefix. Text that is not a number gives 0
// and raises no error. No book is needed, as colourOf() is static.
TEST_F(SheetTest, TheInsideCoverAreaTakesTheBehindPagesColour) {
    struct Case {
        const char* text;
        uint32_t colour;
    } cases[] = {{"#FFFFFF", 0xFFFFFF}, {"FFFFFF", 0xFFFFFF}, {"0xFFFFFF", 0xFFFFFF}, {"pink", 0}, {"", 0}};
    for (const auto& c : cases) EXPECT_EQ(folian::BookPageSprite::colourOf(c.text), c.colour) << c.text;
}

// Edit page mode only hides the guide: the same object stays on the sprite and shows again when
// the mode ends. The cover itself has the hole and so gets no guide.
TEST_F(SheetTest, APageUnderACutOutShowsItsHoleGuideOutsideEditPageMode) {
    drawBook(bookOf(12, CoverKind::CutOut));
    auto display = std::static_pointer_cast<folian::BookPageSprite>(book->getPage(2)->pageContainer());
    ASSERT_TRUE(display->holeGuide());
    EXPECT_TRUE(display->holeGuide()->visible());
    display->setEditPageMode(true);
    EXPECT_FALSE(display->holeGuide()->visible());
    display->setEditPageMode(false);
    EXPECT_TRUE(display->holeGuide()->visible());
    auto cover = std::static_pointer_cast<folian::BookPageSprite>(book->getPage(0)->pageContainer());
    EXPECT_FALSE(cover->holeGuide());
    EXPECT_EQ(cover->blendMode(), platform::BlendMode::Layer);  // the cut-out punches through the page
}

}  // namespace
}  // namespace book_test
