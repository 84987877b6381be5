/*
 * Checks which sheets stand on the stage, which pages are loaded and in what order a loading pass
 * visits them. The tests draw a book at a start page, move it with gotoPage and step the virtual
 * clock up to or past the 100 ms that a pass waits. Then they read the loader's last walk, or ask
 * the pages for their loading state, both of which need a drawn book.
 */
#include <gtest/gtest.h>

#include "folian/BookFixtures.h"

namespace book_test {
namespace {

using V = std::vector<uint32_t>;

class PageLoadingTest : public BookTest {
protected:
    V loadedPages() const {
        V loaded;
        // Pages still on their way count too, so the result does not depend on loading having
        // finished.
        for (uint32_t p = 0; p < book->pageCount(); ++p)
            if (book->getPage(p)->stateLoading() != Constants::PAGE_UNLOADED) loaded.push_back(p);
        return loaded;
    }
};

// Near the front the window is not centred: for 40 pages at 4 it is 2 to 22, eleven sheets, plus
// the covers 0 and 38. At 30 it starts ten pages back, at 20, and ends with the back cover.
TEST_F(PageLoadingTest, TheDisplayWindowHoldsTheCoversAndElevenSheetsAroundThePage) {
    struct Case {
        int pages, start;
        V entries;
    } cases[] = {{40, 4, {0, 2, 4, 6, 8, 10, 12, 14, 16, 18, 20, 22, 38}},
                 {40, 30, {0, 20, 22, 24, 26, 28, 30, 32, 34, 36, 38}},
                 {6, 2, {0, 2, 4}},
                 {4, 2, {0, 2}}};
    for (const auto& c : cases) {
        drawBook(bookOf(c.pages), c.start);
        EXPECT_EQ(book->pageManager()->pageList(), c.entries) << c.pages << " at " << c.start;
        EXPECT_EQ(book->pagesOnContainer().size(), c.entries.size());
        EXPECT_EQ(book->pagesOdd()->numChildren(), static_cast<int>(c.entries.size()));
        book->cleanUp();
    }
}

TEST_F(PageLoadingTest, FaceContainersStackTheNextSheetToTurnOnTop) {
    drawBook(bookOf(12), 4);
    // Back faces: a later sheet above an earlier one; front faces the other way round.
    EXPECT_EQ(book->pagesOdd()->getChildAt(book->pagesOdd()->numChildren() - 1), book->pages()[10]->pageOdd());
    EXPECT_EQ(book->pagesEven()->getChildAt(book->pagesEven()->numChildren() - 1), book->pages()[0]->pageEven());
}

TEST_F(PageLoadingTest, PassesWalkOutwardsFromTheOpenSpreadAndUnloadWhatIsHidden) {
    drawBook(bookOf(40), 4);
    auto* loader = book->pageLoader();
    EXPECT_EQ(loader->lastWalk(), (V{4, 5, 3, 6, 2, 7, 1, 8, 0, 9}));
    EXPECT_EQ(loadedPages(), (V{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 38}));  // and the inside of the back cover, shown
    EXPECT_EQ(loader->pagesLoaded(), 11);

    book->gotoPage(20, true);
    advance(99);
    EXPECT_EQ(loader->lastWalk().size(), 10u);  // no pass before 100 ms
    advance(1);
    // From 20 the pass goes one page on, one back, two on, two back, up to four either way: 21,
    // 19, 22, 18 and so on to 24, 16.
    EXPECT_EQ(loader->lastWalk(), (V{20, 21, 19, 22, 18, 23, 17, 24, 16}));
    EXPECT_EQ(loader->lastUnloaded(), (V{0, 2, 3, 4, 5, 6, 7, 8, 9}));
    EXPECT_EQ(loader->pagesLoaded(), 1);
    EXPECT_NE(book->getPage(1)->stateLoading(), Constants::PAGE_UNLOADED);   // shown
    EXPECT_NE(book->getPage(38)->stateLoading(), Constants::PAGE_UNLOADED);  // shown

    book->gotoPage(22, true);
    advance(100);
    EXPECT_EQ(loader->lastWalk(),
              (V{22, 23, 21, 24, 20, 25, 19, 26, 18, 27, 17, 28, 16, 29, 15, 30, 14, 31, 13}));
    EXPECT_EQ(loader->elementLoader()->currentLogicalPage, 22u);
}

TEST_F(PageLoadingTest, AShortBookClosedOnItsBackWalksBackwardsAndAPassNeverVisitsAPageTwice) {
    drawBook(bookOf(12), 2);
    book->gotoPage(12, true);
    advance(100);
    auto* loader = book->pageLoader();
    // Position 12 is past the last page, 11, so nothing lies ahead to alternate with and the walk
    // runs straight down.
    EXPECT_EQ(loader->lastWalk(), (V{11, 10, 9, 8, 7, 6, 5, 4, 3}));
    EXPECT_EQ(loader->lastUnloaded(), (V{0, 1, 2}));
    book->gotoPage(0, true);
    advance(100);
    EXPECT_EQ(loader->lastWalk(), (V{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}));
}

TEST_F(PageLoadingTest, ASmallBookLoadsEveryPageAtOnceAndNeverUnloads) {
    drawBook(bookOf(8), 2);
    EXPECT_EQ(loadedPages(), (V{0, 1, 2, 3, 4, 5, 6, 7}));
    book->gotoPage(6, true);
    advance(500);
    EXPECT_EQ(loadedPages(), (V{0, 1, 2, 3, 4, 5, 6, 7}));
}

// Each jump starts the 100 ms again. The jumps come at 0, 50 and 100 ms, so a wait counted from
// the first would have given a pass by the end of the 99 ms step.
TEST_F(PageLoadingTest, ABurstOfNoticesGivesOnePassAroundTheLast) {
    drawBook(bookOf(40), 4);
    auto* loader = book->pageLoader();
    book->gotoPage(10, true);
    advance(50);
    book->gotoPage(16, true);
    advance(50);
    book->gotoPage(20, true);
    advance(99);
    EXPECT_EQ(loader->lastWalk().front(), 4u);
    advance(1);
    EXPECT_EQ(loader->lastWalk().front(), 20u);
}

TEST_F(PageLoadingTest, AnAnimatedJumpHoldsThePassBackUntilItsTurnsEnd) {
    drawBook(bookOf(40), 4);
    auto* loader = book->pageLoader();
    book->gotoPage(6);  // one animated sheet: "pages_turning"
    advance(100);
    EXPECT_EQ(loader->lastWalk().front(), 4u);
    frames(20);  // the turn ends: "no_pages_turning", and 100 ms later the pass
    advance(100);
    EXPECT_EQ(loader->lastWalk().front(), 6u);
}

}  // namespace
}  // namespace book_test
