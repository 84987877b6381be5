/*
 * Exercises the book as a whole: how a document becomes sheets, how navigation moves through them,
 * which events the book sends and how an edited page gets back into the document. Drawing with the
 * view on the stage loads the book within the call and makes it ready. Editing goes in pairs:
 * prepareForEditing hands out a copy of a page, and finishEditing either puts the copy into book
 * and document or drops it. Calls out of this order throw std::logic_error.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "folian/BookFixtures.h"

namespace book_test {
namespace {

using folian::DragHandler;

class PhotobookTest : public BookTest {};

// Two neighbouring pages share one sheet, so pages() holds each sheet twice. Of 13 pages the last
// has no partner and is left out: the count is 12 and getPage(12) gives null.
TEST_F(PhotobookTest, PagesPairIntoSheetsAndALastPageWithoutPartnerIsNeverShown) {
    drawBook(bookOf(13));
    EXPECT_EQ(book->pageCount(), 12u);
    EXPECT_EQ(book->pages().size(), 12u);
    for (size_t i = 0; i < 12; i += 2) EXPECT_EQ(book->pages()[i], book->pages()[i + 1]);
    EXPECT_EQ(book->state(), Constants::FOLIAN_STATUS_READY);
    EXPECT_TRUE(std::dynamic_pointer_cast<folian::SheetCover>(book->pages()[0]));
    EXPECT_FALSE(std::dynamic_pointer_cast<folian::SheetCover>(book->pages()[2]));
    EXPECT_FALSE(book->getPage(12));
    EXPECT_EQ(book->getPage(5)->pageNumber(), 5);
}

// 3 becomes 4, and page_change reports the raised page. A start at 0 moves nothing and sends no
// page_change. The status event carries 0 as its page whatever the start.
TEST_F(PhotobookTest, TheStartPageIsRaisedToTheNextEvenPage) {
    struct Case {
        int start;
        uint32_t current;
        std::vector<std::string> events;
    } cases[] = {{3, 4, {"page_change::4:instant", "status_change:status_ready:0"}},
                 {2, 2, {"page_change::2:instant", "status_change:status_ready:0"}},
                 {0, 0, {"status_change:status_ready:0"}}};
    for (const auto& c : cases) {
        events.lines.clear();
        drawBook(bookOf(12), c.start);
        EXPECT_EQ(book->currentPage(), c.current);
        EXPECT_EQ(events.lines, c.events);
        book->cleanUp();
    }
}

TEST_F(PhotobookTest, APageOutOfPlaceStopsLoadingAndTheBookNeverBecomesReady) {
    auto data = bookOf(8);
    // Entry 2 now claims to be page 3, which draw refuses with an exception. The book stays half
    // made: no loader, a hidden container and dragging off.
    data->pages[2]->setIndex(3);
    data->startPageIndex = 0;
    book = factory->createPhotoBook(view);
    try {
        book->draw(data, ResolutionInfo(180, 100, 75));
        FAIL();
    } catch (const std::logic_error& e) {
        EXPECT_STREQ(e.what(), "Invalid index for BookPageVO");
    }
    EXPECT_EQ(book->state(), Constants::FOLIAN_STATUS_PREINIT);
    EXPECT_FALSE(book->pageContainer()->visible());
    EXPECT_FALSE(book->draggingEnabled());
    EXPECT_FALSE(book->pageLoader());
}

TEST_F(PhotobookTest, ABookOffTheStageWaitsForItAndKeepsTheUnscaledDragSpeed) {
    auto offStage = std::make_shared<platform::Sprite>();
    book = factory->createPhotoBook(offStage);
    book->draw(bookOf(8), ResolutionInfo(180, 100, 75));
    EXPECT_EQ(book->state(), Constants::FOLIAN_STATUS_PREINIT);
    // With no stage there is no frame rate to scale by, so the base value 0.5 stays; at 30 frames
    // a second it would be 0.5 * 25 / 30, about 0.417.
    EXPECT_DOUBLE_EQ(book->settings().dragSpeed, 0.5);
    stage->addChild(offStage);
    EXPECT_EQ(book->state(), Constants::FOLIAN_STATUS_READY);
    stage->removeChild(offStage);
    stage->addChild(offStage);  // a second loading changes nothing
    EXPECT_EQ(book->pageCount(), 8u);
    EXPECT_EQ(factory->log->lines.back().message, "Already loaded or loading.");
    EXPECT_EQ(factory->log->lines.back().tag, "Photobook");
}

TEST_F(PhotobookTest, SettingsFollowTheDocument) {
    struct Case {
        int pages;
        CoverKind kind;
        double alpha;
    } cases[] = {{20, CoverKind::Plain, 0.3}, {120, CoverKind::Plain, 0.4}, {240, CoverKind::Plain, 0.5},
                 {12, CoverKind::LayFlat, 0}};
    // The alpha grows with the number of pages, from 0.3 at 20 to 0.5 at 240, but is 0 for the
    // lay-flat book.
    for (const auto& c : cases) {
        auto s = folian::Settings::fromBook(nullptr, *bookOf(c.pages, c.kind), stage.get());
        EXPECT_NEAR(s.pageFoldEffectAlpha, c.alpha, 1e-12) << c.pages;
        EXPECT_EQ(s.dragKeepDistance, 75u);
        EXPECT_NEAR(s.dragSpeed, 0.5 * 25 / 30, 1e-12);
    }
}

// 12 is a position of its own, behind the last page, 11, with the book closed on its back.
// nextPage there and prevPage at 0 have nowhere to go. Disabled dragging also blocks nextPage and
// lastPage, even when the turn is instant.
TEST_F(PhotobookTest, NavigationIsIgnoredOutsideTheBookAndWhileDraggingIsDisabled) {
    drawBook(bookOf(12));
    book->prevPage(true);
    EXPECT_EQ(book->currentPage(), 0u);
    book->setDraggingEnabled(false);
    book->nextPage(true);
    book->lastPage(true);
    EXPECT_EQ(book->currentPage(), 0u);
    book->setDraggingEnabled(true);
    book->lastPage(true);
    EXPECT_EQ(book->currentPage(), 12u);
    book->nextPage(true);
    EXPECT_EQ(book->currentPage(), 12u);
    book->gotoPage(5, true);
    EXPECT_EQ(book->currentPage(), 6u);
}

TEST_F(PhotobookTest, APressGivesBusyThenThePageAndReadyWhenTheTurnEnds) {
    drawBook(bookOf(12), 4);
    events.lines.clear();
    pressAt(1.5 * W, H / 2);
    // The busy event comes before the page changes and so still names page 4; the ready event at
    // the end names 6.
    EXPECT_EQ(events.lines, (std::vector<std::string>{"flip_status_change:flip_status_busy:4", "page_change::6"}));
    EXPECT_EQ(book->currentPage(), 6u);
    frames(20);
    EXPECT_EQ(events.lines.back(), "flip_status_change:flip_status_ready:6");
    EXPECT_EQ(sheetState(4), Constants::PAGE_READY);
    EXPECT_TRUE(book->pages()[4]->flipAnimation().isLeftToRight());
}

TEST_F(PhotobookTest, AnInstantJumpGivesThePageAndNoFlipStatusChange) {
    drawBook(bookOf(12), 2);
    events.lines.clear();
    book->gotoPage(8, true);
    EXPECT_EQ(events.lines, (std::vector<std::string>{"page_change::8:instant"}));
}

TEST_F(PhotobookTest, OpenPagesCountAsSeenOnlyOnceLoadedWithNoPageMoving) {
    drawBook(bookOf(12), 4);
    // Reads as: if page 3 is loaded, it also counts as seen. Right after drawing it may still be
    // loading, so either outcome passes.
    EXPECT_TRUE(book->getPage(3)->pageData()->isPreviewed() || book->getPage(3)->stateLoading() != "loaded");
    pressAt(1.5 * W, H / 2);  // to 6, while pages 5 and 6 finish loading
    EXPECT_EQ(book->flipState(), Constants::FOLIAN_FLIP_STATUS_BUSY);
    advance(150);  // the pass around the old page runs while the sheet turns
    EXPECT_FALSE(book->getPage(6)->pageData()->isPreviewed());
    frames(20);
    EXPECT_TRUE(book->getPage(5)->pageData()->isPreviewed());
    EXPECT_TRUE(book->getPage(6)->pageData()->isPreviewed());
}

TEST_F(PhotobookTest, EditsOfAPageAreSavedOrDiscarded) {
    auto data = bookOf(12);
    drawBook(data, 4);
    auto page = book->getPage(4);
    auto info = book->prepareForEditing(page);
    // currentPageData is the document's own page, while editPage is a copy with its own display.
    // That is why an edit can be dropped with the document's page left as it was.
    EXPECT_EQ(info->currentPageData(), data->pages[4]);
    EXPECT_NE(info->editPage(), page);
    EXPECT_TRUE(info->allowChangeBackground() && info->allowChangeLayout());
    EXPECT_TRUE(info->editPage()->pageContainer()->editPageMode());
    try {
        book->prepareForEditing(page);
        FAIL();
    } catch (const std::logic_error& e) {
        EXPECT_STREQ(e.what(), "Already editing. Call finishEditing() first");
    }
    info->editPage()->pageData()->updateHolders({designer_test::photoFrame(77)});
    EXPECT_TRUE(book->isImageUsed(77));          // judged by the edit copy
    EXPECT_EQ(book->isValid().size(), 12u);      // the document's pages
    book->finishEditing(false);
    EXPECT_FALSE(book->isImageUsed(77));
    EXPECT_EQ(data->pages[4], info->currentPageData());
    EXPECT_EQ(book->getPage(4), page);
    try {
        book->finishEditing(false);
        FAIL();
    } catch (const std::logic_error& e) {
        EXPECT_STREQ(e.what(), "Not editing. Call prepareForEditing() first");
    }

    auto saved = book->prepareForEditing(page);
    // Noted while the old page still stands in the book. After saving, the copy's display has to
    // be at the same child index with the same matrix, or the page would change its place among
    // the others.
    const int at = page->pageContainer()->parent()->getChildIndex(page->pageContainer().get());
    const auto matrix = page->pageContainer()->matrix();
    saved->editPage()->pageData()->updateHolders({designer_test::photoFrame(78)});
    book->finishEditing(true);
    EXPECT_EQ(book->getPage(4), saved->editPage());
    EXPECT_EQ(data->pages[4], saved->editPage()->pageData());
    EXPECT_TRUE(book->isImageUsed(78));
    const auto& display = saved->editPage()->pageContainer();
    EXPECT_FALSE(display->editPageMode());
    EXPECT_EQ(display->parent()->getChildIndex(display.get()), at);
    EXPECT_EQ(display->matrix(), matrix);
    EXPECT_NE(book->pages()[4]->foldEffect(), nullptr);
    EXPECT_EQ(static_cast<folian::BookPageSprite&>(*display).effectLayer()->numChildren(), 1);
}

TEST_F(PhotobookTest, AnEditOfAPageNotTheBooksIsRefused) {
    drawBook(bookOf(12), 4);
    // The edit is ended first, because an open one would give the error about already editing
    // instead. The dropped copy then serves as a page that the book does not hold.
    auto info = book->prepareForEditing(book->getPage(4));
    book->finishEditing(false);
    try {
        book->prepareForEditing(info->editPage());
        FAIL();
    } catch (const std::logic_error& e) {
        EXPECT_STREQ(e.what(), "Page not found in Photobook");
    }
}

TEST_F(PhotobookTest, ASavedCoverEditGivesItsBackgroundToBothCoversAndTheirInsides) {
    auto data = bookOf(12, CoverKind::Plain, true);
    drawBook(data);
    auto info = book->prepareForEditing(book->getPage(0));
    auto bg = std::make_shared<BackgroundHolderVO>();
    info->editPage()->pageData()->setBackground(bg);
    book->finishEditing(true);
    for (int p : {0, 1, 10, 11}) EXPECT_EQ(book->getPage(p)->pageData()->background(), bg) << p;
    EXPECT_NE(book->getPage(4)->pageData()->background(), bg);
    // The hard cover keeps its spine on the new display.
    auto& cover = static_cast<folian::BookPageSprite&>(*book->getPage(0)->pageContainer());
    ASSERT_TRUE(cover.effectLayer());
    EXPECT_EQ(cover.effectLayer()->numChildren(), 1);
}

// The cover is asked for, but page 2, which shows through its window, is what gets edited. Saving
// therefore replaces page 2 and leaves the cover's data the same object. The display has the
// edited page at the bottom and one more child above it.
TEST_F(PhotobookTest, EditingAWindowCoverEditsThePageBeneathIt) {
    auto data = bookOf(12, CoverKind::Window);
    drawBook(data);
    auto cover = book->getPage(0);
    auto info = book->prepareForEditing(cover);
    EXPECT_EQ(info->currentPageData(), data->pages[2]);
    EXPECT_FALSE(info->allowChangeBackground());
    EXPECT_FALSE(info->allowChangeLayout());
    auto& shown = static_cast<platform::Sprite&>(*info->editPageDisplay());
    ASSERT_EQ(shown.numChildren(), 2);
    EXPECT_EQ(shown.getChildAt(0), info->editPage()->pageContainer());
    auto coverData = data->pages[0];
    book->finishEditing(true);
    EXPECT_EQ(data->pages[0], coverData);
    EXPECT_EQ(data->pages[2], info->editPage()->pageData());
    EXPECT_EQ(book->getPage(2), info->editPage());
}

// updateBackground changes the document directly, with no edit open. Page 5 is passed over because
// it is not editable, pages 0 and 1 because they are the cover and its inside.
TEST_F(PhotobookTest, AllPagesBackgroundSparesCoversAndPagesThatAreNotEditable) {
    auto data = bookOf(12);
    data->pages[5]->setEditable(false);
    drawBook(data);
    auto bg = std::make_shared<BackgroundHolderVO>();
    book->updateBackground(bg);
    EXPECT_EQ(data->pages[4]->background(), bg);
    EXPECT_NE(data->pages[5]->background(), bg);
    EXPECT_NE(data->pages[0]->background(), bg);
    EXPECT_NE(data->pages[1]->background(), bg);
}

TEST_F(PhotobookTest, NothingReachesACleanedUpBook) {
    drawBook(bookOf(40), 4);
    book->gotoPage(10);  // an animated chain of three turns
    // Two frames leave the first of the three turns running and the others still to come, so
    // cleanUp has to end a chain in the middle.
    frames(2);
    book->cleanUp();
    auto weak = std::weak_ptr<Photobook>(book);
    book.reset();
    // A timer or listener that still owned the book would keep it alive here. Callbacks left
    // behind without owning it would run during the frames that follow.
    EXPECT_TRUE(weak.expired());
    frames(60);  // no timer, frame handler or event reaches it
    SUCCEED();
}

}  // namespace
}  // namespace book_test
