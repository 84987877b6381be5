/*
 * Turns sheets by presses, by jumps and by direct calls on a sheet's flip, and checks page
 * numbers, sheet states, visible faces, masks and events. A press goes from the stage to the drag
 * handler, which changes the current page as the turn starts, while the flip moves the sheet frame
 * by frame. So the page number can be read at once, but states and faces settle only after enough
 * frames. Tests that draw several books clean up one before drawing the next, as they share the
 * fixture's view.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "folian/BookFixtures.h"
#include "folian/effects/PageComplexFlip.h"
#include "folian/effects/PageSimpleFlip.h"
#include "platform/display/Bitmap.h"
#include "platform/display/BitmapData.h"
#include "project_designer/factories/PageFixtures.h"

namespace book_test {
namespace {

using folian::DragHandler;

class PageTurningTest : public BookTest {
protected:
    DragHandler& drag() { return *book->dragHandler(); }
    // Both indices of a sheet lead to the same flip, so 4 and 5 are interchangeable here. The
    // reference cast throws std::bad_cast if the flip is of another kind.
    folian::effects::PageAbstractFlip& flipOf(int entry) {
        return dynamic_cast<folian::effects::PageAbstractFlip&>(book->pages()[entry]->flipAnimation());
    }
};

// The spine is at x = 300 and the pages end at 0 and 600. The turn areas reach less than 75 beyond
// the outer edges, so -74 still hits and -75 does not, and y has to stay below 400. Near a corner
// the side bit is joined by a top or bottom bit, as at y = 20 and y = 380.
TEST_F(PageTurningTest, TheHitTestFindsTheTurnAreasAndCornerBands) {
    drawBook(bookOf(12), 4);
    struct Case {
        double x, y;
        int bits;
    } cases[] = {{W, 200, DragHandler::CURSOR_NOWHERE},  // on the spine
                 {100, -1, DragHandler::CURSOR_NOWHERE},
                 {100, H, DragHandler::CURSOR_NOWHERE},
                 {-74, 200, DragHandler::CURSOR_LEFT},
                 {-75, 200, DragHandler::CURSOR_NOWHERE},
                 {100, 20, DragHandler::CURSOR_LEFT | DragHandler::CURSOR_TOP},
                 {500, 380, DragHandler::CURSOR_RIGHT | DragHandler::CURSOR_BOTTOM},
                 {2 * W + 74, 200, DragHandler::CURSOR_RIGHT}};
    for (const auto& c : cases) EXPECT_EQ(drag().getCursorPosition(c.x, c.y), c.bits) << c.x << "," << c.y;
}

// Closed at page 0, the book has only its right half: x = 100 finds no sheet, while x = 450 takes
// the front cover and goes to 2.
TEST_F(PageTurningTest, APressOnTheLeftOfAClosedFrontCoverGrabsNothing) {
    drawBook(bookOf(12));
    pressAt(100, 200);
    EXPECT_EQ(book->currentPage(), 0u);
    pressAt(1.5 * W, 200);
    EXPECT_EQ(book->currentPage(), 2u);
}

TEST_F(PageTurningTest, TheWaitBetweenTurnsFollowsTheFrameRate) {
    struct Case {
        double fps;
        uint32_t wait;
    } cases[] = {{12, 0}, {30, 2}, {50, 4}};
    for (const auto& c : cases) {
        stage->setFrameRate(c.fps);
        drawBook(bookOf(12), 4);
        pressAt(1.5 * W, 200);
        EXPECT_EQ(drag().waitNextTurn(), c.wait) << c.fps;
        pressAt(1.5 * W, 200);  // during the wait: ignored (none at 12)
        // Without a wait both presses count, 4 to 6 to 8; with one the second is dropped and the
        // book stays at 6.
        EXPECT_EQ(book->currentPage(), c.wait == 0 ? 8u : 6u) << c.fps;
        book->cleanUp();
    }
}

TEST_F(PageTurningTest, OnePressTurnsTheSheetCompletely) {
    drawBook(bookOf(12), 4);
    EventLog log;
    log.listen(drag());
    pressAt(1.5 * W, 200);
    // The first event still carries the old page, 4, the second the new one. page_change has no
    // new state, hence the two colons in a row.
    EXPECT_EQ(log.lines, (std::vector<std::string>{"status_change:page_dragged:4", "page_change::6"}));
    EXPECT_EQ(sheetState(4), Constants::PAGE_TURNING);
    EXPECT_EQ(stage->quality(), platform::StageQuality::Medium);
    frames(13);
    EXPECT_EQ(sheetState(4), Constants::PAGE_READY);
    EXPECT_EQ(log.lines.back(), "status_change:no_pages_turning:6");
    EXPECT_EQ(stage->quality(), platform::StageQuality::High);
    EXPECT_TRUE(book->pages()[4]->pageOdd()->visible());
    EXPECT_FALSE(book->pages()[4]->pageEven()->visible());
}

// The smoothed photos drawn on a page, and how many of them keep a picture.
std::pair<int, int> keptPhotos(const platform::DisplayObject& o) {
    std::pair<int, int> n{0, 0};
    // Bitmaps without smoothing enter neither count, so equal numbers mean that every photo has
    // its scaled picture, provided the first number is not 0.
    if (const auto* b = dynamic_cast<const platform::Bitmap*>(&o); b && b->smoothing()) {
        ++n.first;
        n.second += b->hasScaledPicture() ? 1 : 0;
    }
    if (o.isContainer()) {
        const auto& c = static_cast<const platform::DisplayObjectContainer&>(o);
        for (int i = 0; i < c.numChildren(); ++i) {
            const auto [all, kept] = keptPhotos(*c.getChildAt(i));
            n.first += all;
            n.second += kept;
        }
    }
    return n;
}

TEST_F(PageTurningTest, TheHiddenPagesATurnRevealsHaveTheirPhotosFilteredWhileTheSpreadRests) {
    auto data = bookOf(12);
    const auto pixels = std::make_shared<platform::BitmapData>(720, 480, false, 0xFF336699);
    // Pages 2 to 9 get one photo each; the covers and their insides, 0, 1, 10 and 11, stay
    // without.
    for (size_t i = 2; i + 2 < data->pages.size(); ++i) {
        data->pages[i]->setEditable(false);
        auto frame = designer_test::photoFrame(static_cast<int>(i), 10, 10, 135, 118, 720, 480);
        frame->setImageData(pixels);
        data->pages[i]->updateHolders({frame});
    }
    drawBook(data, 4);
    const auto photos = [&](int p) { return keptPhotos(*book->getPage(p)->pageContainer()); };
    // Shown: the right sheet's back (5) and the page beneath it (6), the left
    // sheet's back (2) and the page beneath that (1, the cover's inside, no photo).
    for (int p : {2, 5, 6}) {
        ASSERT_GT(photos(p).first, 0) << p;
        EXPECT_EQ(photos(p).second, photos(p).first) << "page " << p;
    }
    EXPECT_EQ(photos(8).second, 0);  // two sheets away: nothing yet
    pressAt(1.5 * W, 200);
    ASSERT_TRUE(drag().arePagesTurning());
    frames(1);
    EXPECT_EQ(photos(7).second, 0);  // never while the sheet turns
    EXPECT_EQ(photos(8).second, 0);
    // Stops at the frame that ends the turn, so that the checks below can tell that frame from the
    // one after it; 20 frames are the upper limit.
    for (int i = 0; i < 20 && drag().arePagesTurning(); ++i) frames(1);
    ASSERT_FALSE(drag().arePagesTurning());
    EXPECT_EQ(photos(8).second, 0);  // not in the frame the turn ends in
    frames(1);
    for (int p : {7, 8}) {
        ASSERT_GT(photos(p).first, 0) << p;
        EXPECT_EQ(photos(p).second, photos(p).first) << "page " << p;
    }
}

// Sheets 0 and 2 are glued through pages 1 and 2. One press takes both, from 0 to 4, yet counts as
// one turning page, and the turning state is read from sheet 2. Both have to be ready at the end.
TEST_F(PageTurningTest, AStuckPairTurnsAsOneAndMovesThePageByFour) {
    drawBook(bookOf(12, CoverKind::Window));
    ASSERT_EQ(book->pages()[0]->stickPage(), book->pages()[2].get());
    pressAt(1.5 * W, 200);
    EXPECT_EQ(book->currentPage(), 4u);
    EXPECT_EQ(drag().pagesTurning(), 1);
    EXPECT_EQ(sheetState(2), Constants::PAGE_TURNING);
    frames(20);
    EXPECT_EQ(drag().pagesTurning(), 0);
    EXPECT_EQ(sheetState(0), Constants::PAGE_READY);
    EXPECT_EQ(sheetState(2), Constants::PAGE_READY);
    EXPECT_EQ(drag().state(), DragHandler::NO_PAGES_TURNING);
}

// From page 4 the targets are one to five sheets away. The delays match 500 ms shared among the
// sheets and rounded down: 500 / 3 gives 166 for page 10. Only the first sheet moves at once, so
// the page reads 6 whatever the target.
TEST_F(PageTurningTest, JumpsTurnSheetByShortSheetOrAllAtOnce) {
    struct Case {
        uint32_t target;
        double delay;  // between the chain's turns; -1: no chain
    } cases[] = {{6, -1}, {8, 250}, {10, 166}, {12, 125}, {14, 100}};
    for (const auto& c : cases) {
        drawBook(bookOf(40), 4);
        book->gotoPage(c.target);
        EXPECT_EQ(drag().chainDelay(), c.delay) << c.target;
        EXPECT_EQ(book->currentPage(), 6u);
        for (int i = 0; i < 40 && drag().arePagesTurning(); ++i) frames(10);
        EXPECT_EQ(book->currentPage(), c.target);
        EXPECT_FALSE(drag().isAutoTurning());
        book->cleanUp();
    }
    drawBook(bookOf(40), 4);
    EventLog log;
    log.listen(drag());
    book->gotoPage(16);  // 6 sheets: always instant
    EXPECT_EQ(log.lines, (std::vector<std::string>{"page_change::16:instant", "status_change:no_pages_turning:16"}));
}

// 7 becomes 8, the next even page, and 13 lies beyond a book of 12 and changes nothing. The jump
// to 10 sets the page at once, though its sheet is still turning, so the page stays 10 when the
// jump back to 2 is ignored.
TEST_F(PageTurningTest, JumpsIgnoredOrRaised) {
    drawBook(bookOf(12), 4);
    book->gotoPage(7, true);
    EXPECT_EQ(book->currentPage(), 8u);
    book->gotoPage(13, true);
    EXPECT_EQ(book->currentPage(), 8u);
    book->gotoPage(10);  // animated forward, still turning
    book->gotoPage(2);   // against the turning sheet: ignored
    EXPECT_EQ(book->currentPage(), 10u);
}

TEST_F(PageTurningTest, AChainThatRunsOutOfSheetsEndsAndTakesPressesAgain) {
    // A lay-flat book's last two sheets are stuck: the chain counts sheets, the pair moves the page by four.
    drawBook(bookOf(16, CoverKind::LayFlat), 8);
    // The turns go 8 to 10, 10 to 12, and 12 to 16 for the pair, which leaves one counted turn
    // without a sheet.
    book->gotoPage(16);  // four sheets counted, three reachable
    for (int i = 0; i < 40 && (drag().isAutoTurning() || drag().arePagesTurning()); ++i) frames(10);
    EXPECT_FALSE(drag().isAutoTurning());
    EXPECT_EQ(book->currentPage(), 16u);
    book->gotoPage(4, true);
    EXPECT_EQ(book->currentPage(), 4u);
}

TEST_F(PageTurningTest, InstantJumpsShowTheInsidesOfTheCoversOnlyOnInnerPages) {
    drawBook(bookOf(12), 4);
    book->gotoPage(8, true);
    EXPECT_TRUE(book->pages()[0]->pageOdd()->visible());
    EXPECT_TRUE(book->pages()[10]->pageEven()->visible());
    // At 12 the book is closed on its back, so only the back cover, the odd face of sheet 10, may
    // be seen.
    book->gotoPage(12, true);
    EXPECT_FALSE(book->pages()[10]->pageEven()->visible());
    EXPECT_TRUE(book->pages()[10]->pageOdd()->visible());
    for (int e = 0; e < 10; e += 2) {
        EXPECT_FALSE(book->pages()[e]->pageEven()->visible()) << e;
        EXPECT_FALSE(book->pages()[e]->pageOdd()->visible()) << e;
    }
    book->gotoPage(0, true);
    EXPECT_FALSE(book->pages()[0]->pageOdd()->visible());
    EXPECT_TRUE(book->pages()[0]->pageEven()->visible());
}

TEST_F(PageTurningTest, AtTheEndOfATurnALargerFaceBeneathStaysShown) {
    auto data = bookOf(12);
    // Covers a little larger than the pages: they frame the book block.
    for (int i : {0, 1}) {
        auto cover = std::make_shared<CoverDataVO>(W, H + 20);
        if (i == 1) cover->setBehindPage(std::make_shared<BookPageVO>(W - 10, H - 20));
        sizePage(*cover, i, W, H + 20);
        data->pages[i] = cover;
    }
    drawBook(data, 4);
    pressAt(1.5 * W, 200);
    frames(20);
    // Sheets 0, 2 and 4 now lie on the left. The face of sheet 4 covers that of sheet 2, both 400
    // high, but not the cover's inside, which is 420 high.
    EXPECT_TRUE(book->pages()[4]->pageOdd()->visible());   // the turned sheet, now on the left
    EXPECT_FALSE(book->pages()[2]->pageOdd()->visible());  // hidden under it
    EXPECT_TRUE(book->pages()[0]->pageOdd()->visible());   // the larger inside of the cover stays shown
}

TEST_F(PageTurningTest, AFullFlipGrabUsesTheArchAndTheRandomSource) {
    drawBook(bookOf(12), 4);
    pressAt(1.5 * W, 200);
    auto& flip = flipOf(4);
    ASSERT_TRUE(flip.dragFunction());
    // With the fixture's random source held at 0.5, d comes out at 0.16 * 300 = 48.
    EXPECT_NEAR(flip.dragFunction()->d, 0.16 * W, 1e-9);
    // R on the right outer edge at the grab height; the arch bulges down the screen.
    EXPECT_EQ(flip.dragReference(), folian::utils::Vector2D(2 * W, 200));
    frames(6);
    EXPECT_GT(flip.currentDragPosition().y, 200);
    EXPECT_TRUE(book->maskRight()->visible());
    EXPECT_EQ(book->pages()[4]->pageEven()->mask(), book->maskLeft());  // the book lends maskLeft for front faces
    EXPECT_EQ(book->pages()[4]->pageOdd()->mask(), book->maskRight());
    frames(10);
    EXPECT_FALSE(book->pages()[4]->pageEven()->mask());
    EXPECT_FALSE(flip.frameHandlerAttached());
}

TEST_F(PageTurningTest, AStiffSheetStandingUprightHasItsCornerOnTheStiffCurve) {
    drawBook(bookOf(12, CoverKind::Plain, true));
    auto& flip = flipOf(0);
    folian::utils::Vector2D v(300, 0);
    flip.validatePosition(v);
    // 500 is the diagonal of a 300 x 400 page. With the corner over the spine, at x = 300,
    // validatePosition writes the height into v itself, and the negative value lies above the
    // page's top edge.
    EXPECT_NEAR(v.y, -(500.0 - 400) * 400 / 300, 1e-9);  // about -133.3
    pressAt(1.5 * W, 200);
    EXPECT_FALSE(book->maskRight()->visible());  // never masks on stiff sheets
}

TEST_F(PageTurningTest, ASoftSheetGrabbedAtItsBottomCornerStaysWithinReachOfTheSpine) {
    drawBook(bookOf(12), 4);
    auto& sheet = *book->pages()[4];
    auto& flip = flipOf(4);
    flip.beginDrag(folian::utils::Vector2D(2 * W, H), H, false);
    folian::utils::Vector2D far(-200, H + 300);
    flip.validatePosition(far);
    // The point asked for is about 583 from the foot of the spine at (300, 400). validatePosition
    // changes far itself and pulls it in to at most the page width, 300.
    EXPECT_LE(far.distance(folian::utils::Vector2D(W, H)), W + 1e-9);
    EXPECT_EQ(sheet.state(), Constants::PAGE_DRAGGING);
    // With true the sheet is ready before another frame has run; with false, as in the next test,
    // it is first restoring and needs frames to get back.
    flip.cancelDrag(true);
    EXPECT_EQ(sheet.state(), Constants::PAGE_READY);
}

TEST_F(PageTurningTest, ACancelledGrabRunsBackToWhereItLay) {
    drawBook(bookOf(12), 4);
    auto& sheet = *book->pages()[4];
    auto& flip = flipOf(4);
    flip.beginDrag(folian::utils::Vector2D(400, 150), 200, false);
    EXPECT_TRUE(flip.frameHandlerAttached());
    frames(3);  // the corner follows its target
    EXPECT_LT(flip.currentDragPosition().x, 2 * W);
    flip.cancelDrag(false);
    EXPECT_EQ(sheet.state(), Constants::PAGE_RESTORING);
    frames(60);
    EXPECT_EQ(sheet.state(), Constants::PAGE_READY);
    EXPECT_FALSE(flip.isLeftToRight());
}

TEST_F(PageTurningTest, AnInstantTurnLeavesTheSheetOnTheOtherSide) {
    drawBook(bookOf(12), 4);
    auto& flip = flipOf(4);
    flip.turnPage(true, false);
    EXPECT_TRUE(flip.isLeftToRight());
    EXPECT_EQ(sheetState(4), Constants::PAGE_READY);
}

TEST_F(PageTurningTest, TheSimpleFlipMeasuresItsFrameRateOnTheClock) {
    auto data = bookOf(12);
    data->isSimpleFlipAnimation = true;
    drawBook(data, 4);
    auto* flip = dynamic_cast<folian::effects::PageSimpleFlip*>(&book->pages()[4]->flipAnimation());
    ASSERT_TRUE(flip);
    pressAt(1.5 * W, 200);
    EXPECT_EQ(sheetState(4), Constants::PAGE_TURNING);
    // clock.advance moves the time alone, and the broadcast then gives exactly one frame. The
    // fixture's advance would run frames of its own within those 100 ms and change the measured
    // rate.
    clock.advance(100);  // one frame 100 ms after the start, at a nominal 30 frames a second
    platform::DisplayObject::broadcastEnterFrame();
    EXPECT_NEAR(flip->frameRateMeasured(), 15, 1e-9);
    advance(1000);
    EXPECT_EQ(sheetState(4), Constants::PAGE_READY);
    EXPECT_EQ(book->currentPage(), 6u);
}

}  // namespace
}  // namespace book_test
