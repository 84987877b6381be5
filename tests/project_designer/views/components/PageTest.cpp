/*
 * Exercises a live Page: loading its elements and background, rebuilding when the list in its data
 * changes, and turning what its holders do into page events. PageLog writes those events down as
 * text, so a test can compare a whole sequence. Loads are either ended one by one through the
 * scripted collectors or answered at once when factory->answer is set. Time moves only through
 * advance(), which makes the delayed position notices exact. A page has to be unloaded before
 * load() may be called on it again.
 */
#include "project_designer/views/components/Page.h"

#include <gtest/gtest.h>

#include "platform/display/MouseEvent.h"
#include "project_designer/events/PageEvent.h"
#include "project_designer/factories/PageFixtures.h"
#include "project_designer/utils/loading/ElementLoader.h"
#include "project_designer/views/containers/BackgroundHolderVO.h"
#include "project_designer/views/containers/holders/BorderHolder.h"

namespace {

using namespace designer_test;
using project_designer::events::PageEvent;
using project_designer::utils::loading::ElementLoader;
using project_designer::views::components::Page;
using project_designer::views::components::PageElement;
using project_designer::views::containers::BackgroundHolderVO;
using project_designer::views::containers::ElementList;

// Every page event, with the id of the photo of its element (0 for none).
struct PageLog {
    // The listeners capture this, so a log must stay where it was built while the page can still
    // dispatch. It hears only what comes after its construction, which is why several tests create
    // it after load().
    explicit PageLog(Page& page) {
        for (const char* type : {PageEvent::PAGE_CONTENT_CHANGE, PageEvent::PAGE_HOLDER_POSITION_CHANGE,
                                 PageEvent::PAGE_COMPLETE, PageEvent::PAGE_IMAGE_HOLDER_ADDED_TO_STAGE,
                                 PageEvent::PAGE_ELEMENT_LOAD_ERROR, PageEvent::PAGE_EDIT_REQUESTED})
            subs.push_back(page.subscribe(type, [this](platform::Event& e) {
                // Holds only because the types subscribed to above are dispatched as PageEvent; a
                // type with another event class must not be added to the list.
                auto& pe = static_cast<PageEvent&>(e);
                int id = 0;
                if (pe.element())
                    if (auto h = std::dynamic_pointer_cast<HolderVO>(pe.element()->elementData())) id = h->imageID();
                // An event without an element is stored as its bare type, such as "page_complete".
                // With an element the id follows, as in "page_content_change:7", and 0 stands for
                // an element whose data is not a HolderVO.
                events.push_back(e.type() + (pe.element() ? ":" + std::to_string(id) : ""));
            }));
    }
    // The whole entry has to match, so counting "page_content_change" leaves out
    // "page_content_change:7".
    int count(const std::string& entry) const { return static_cast<int>(std::count(events.begin(), events.end(), entry)); }
    std::vector<std::string> events;
    std::vector<platform::Subscription> subs;
};

class PageTest : public DesignerTest {
protected:
    // Searches from the newest collector back, because an element that loads again has more than
    // one for the same id. After a failed load of photo 2 and a retry, finish(2) has to reach the
    // second collector and not the one that has already ended. Gives null when the id was never
    // asked for.
    std::shared_ptr<ScriptedCollector> collectorFor(int id) const {
        for (auto it = factory->collectors.rbegin(); it != factory->collectors.rend(); ++it)
            if (askedId(**it) == id) return *it;
        return nullptr;
    }
    void finish(int id) {
        auto c = collectorFor(id);
        // A failed ASSERT leaves only this helper; the calling test goes on.
        ASSERT_TRUE(c) << id;
        c->complete(picture(30, 20));
    }
    std::shared_ptr<ElementLoader> loader = std::make_shared<ElementLoader>();
};

TEST_F(PageTest, AnEmptyPageCompletesDuringLoadWhateverItsBackgroundDoes) {
    auto data = page(0);
    // A background with an address has to be fetched, so it is still open when load() returns.
    data->setBackground(std::make_shared<BackgroundHolderVO>("http://x/bg.jpg", false));
    auto live = livePage(factory, data);
    PageLog log(*live);
    live->load(loader);
    // With no elements to wait for, completion is sent from inside load(), and the open background
    // does not hold it back.
    EXPECT_EQ(log.events, (std::vector<std::string>{"page_complete"}));
    EXPECT_EQ(live->stateLoading(), "loaded");
    EXPECT_TRUE(factory->lastCollector()->waiting()) << "the background is still loading";
    EXPECT_TRUE(factory->log->contains("verbose", "No elements for page 0."));
}

TEST_F(PageTest, AFailedElementIsRelayedAndCountsTowardsCompletion) {
    auto live = livePage(factory, page(2, frames(3)));
    PageLog log(*live);
    live->load(loader);
    finish(1);
    collectorFor(2)->fail("broken");
    // Two of three have ended, one of them by failing, so the page still waits for the third.
    EXPECT_EQ(live->stateLoading(), "loading");
    finish(3);
    // The three holders are added during load(), before any picture has arrived, so their entries
    // come ahead of the error and the completion.
    EXPECT_EQ(log.events, (std::vector<std::string>{"image_holder_added_to_stage:1", "image_holder_added_to_stage:2",
                                                    "image_holder_added_to_stage:3", "page_element_load_error:2",
                                                    "page_complete"}));
    EXPECT_TRUE(factory->log->contains("verbose", " Begin loading elements for page 2."));
}

TEST_F(PageTest, ASecondLoadThrowsAndAfterUnloadThePageLoadsAndCompletesAgain) {
    // Every collector answers at once, so the page is already loaded when load() returns.
    factory->answer = loadsPicture(30, 20);
    auto live = livePage(factory, page(0, frames(2)));
    PageLog log(*live);
    live->load(loader);
    try {
        live->load(loader);
        // Reached only when nothing was thrown.
        FAIL();
    } catch (const std::logic_error& e) {
        EXPECT_STREQ(e.what(), "Already loading or loaded.");
    }
    live->unload();
    EXPECT_EQ(live->stateLoading(), "unloaded");
    EXPECT_EQ(live->pageContainer()->holders().size(), 2u) << "the holders stay shown";
    live->load(loader);
    // One completion for each load that was let through; the refused call adds none.
    EXPECT_EQ(log.count("page_complete"), 2);
    // Two elements loaded twice make four collectors.
    EXPECT_EQ(factory->collectors.size(), 4u) << "every element loads again";
}

TEST_F(PageTest, ReplacingTheListKeepsTheSameObjectsAndLoadsOnlyWhatIsNew) {
    auto list = frames(3);
    auto data = page(0, list);
    auto live = livePage(factory, data);
    live->load(loader);
    finish(1);
    finish(2);
    finish(3);
    PageLog log(*live);
    // Taken before the change, since the positions shift: the element at index 2 is expected at
    // index 1 afterwards, and the middle one is no longer in the list.
    const auto kept1 = live->elements()[0], kept3 = live->elements()[2], dropped = live->elements()[1];
    // Only the data is changed. The live page hears of it and rebuilds without being called.
    data->updateHolders({list[0], list[2], photoFrame(4)});
    EXPECT_EQ(dropped->loadingState(), PageElement::PAGE_ELEMENT_NOT_LOADED);
    ASSERT_EQ(live->elements().size(), 3u);
    EXPECT_EQ(live->elements()[0], kept1);
    EXPECT_EQ(live->elements()[1], kept3);
    EXPECT_EQ(kept1->loadingState(), PageElement::PAGE_ELEMENT_LOADED) << "kept with what it loaded";
    // Three collectors from the first load and one for photo 4.
    EXPECT_EQ(factory->collectors.size(), 4u) << "only the new one loads";
    finish(4);
    // The rebuild adds the kept holders again along with the new one and announces the change
    // while photo 4 is still loading. Completion follows once that has ended.
    EXPECT_EQ(log.events, (std::vector<std::string>{"image_holder_added_to_stage:1", "image_holder_added_to_stage:3",
                                                    "image_holder_added_to_stage:4", "page_content_change",
                                                    "page_complete"}));
    EXPECT_EQ(live->pageContainer()->holderContainer()->holders().size(), 3u);
}

TEST_F(PageTest, AKeptElementThatFailedLoadsAgainAndThePageCompletesAgain) {
    auto list = frames(2);
    auto data = page(0, list);
    auto live = livePage(factory, data);
    PageLog log(*live);
    live->load(loader);
    finish(1);
    collectorFor(2)->fail("broken");
    // The same two entries again. That is still a list change, and it gives the failed element
    // another try while the loaded one is left alone.
    data->updateHolders({list[0], list[1]});
    EXPECT_EQ(live->stateLoading(), "loading");
    finish(2);
    // The first completion came when photo 2 failed, the second after its retry.
    EXPECT_EQ(log.count("page_complete"), 2);
    EXPECT_EQ(live->elements()[1]->loadingState(), PageElement::PAGE_ELEMENT_LOADED);
}

TEST_F(PageTest, AListChangedWhileUnloadedShowsEachEntryOnceAndCompletes) {
    factory->answer = loadsPicture(30, 20);
    auto list = frames(3);
    auto data = page(0, list);
    auto live = livePage(factory, data);
    live->load(loader);
    live->unload();
    // Entry 3 stays, 1 and 2 go and 9 is new. The page is unloaded, so the change has to be taken
    // up by the next load().
    data->updateHolders({list[2], photoFrame(9)});
    PageLog log(*live);
    live->load(loader);
    // Unloading leaves the old holders shown, so a load that only added to them would end with
    // more than two.
    EXPECT_EQ(live->pageContainer()->holderContainer()->holders().size(), 2u);
    EXPECT_EQ(live->pageContainer()->holders().size(), 2u);
    for (const auto& e : live->elements()) EXPECT_EQ(e->loadingState(), PageElement::PAGE_ELEMENT_LOADED);
    EXPECT_EQ(log.count("page_complete"), 1);
}

TEST_F(PageTest, AFullPageImageKeptAcrossAListChangeIsLoadedAgain) {
    factory->answer = loadsPicture(30, 20);
    // The last argument makes this a full page image, which is kept in the background container
    // and not among the ordinary holders.
    auto full = photoFrame(5, 0, 0, 400, 300, 3000, 2000, true);
    auto data = page(0, {full, photoFrame(1)});
    auto live = livePage(factory, data);
    live->load(loader);
    // Taken before the change, so the checks below are about the kept holder and not about a new
    // one.
    auto holder = std::dynamic_pointer_cast<project_designer::views::containers::holders::BorderHolder>(
        live->elements()[0]->holder());
    data->updateHolders({full, photoFrame(2)});
    EXPECT_EQ(live->stateLoading(), "loaded");
    EXPECT_EQ(holder->creationState(), "loaded");
    EXPECT_TRUE(holder->shownGraphic()) << "the display cleaned it up; the rebuild loads it again";
    EXPECT_EQ(live->pageContainer()->backgroundContainer()->getHoldersByType("fullPageimages").size(), 1u);
}

TEST_F(PageTest, MovesOfOneHolderGiveOneNoticeAfterTheLastAndAnotherHolderFlushesThePendingOne) {
    factory->answer = loadsPicture(300, 200);
    auto live = livePage(factory, page(0, frames(2)));
    live->load(loader);
    PageLog log(*live);
    auto a = std::dynamic_pointer_cast<project_designer::views::containers::holders::BorderHolder>(live->elements()[0]->holder());
    auto b = std::dynamic_pointer_cast<project_designer::views::containers::holders::BorderHolder>(live->elements()[1]->holder());
    for (int i = 0; i < 5; ++i) {
        // Zooms in and out by turns, so the picture stays near its first size and each step can
        // succeed.
        ASSERT_TRUE(a->internalZoom(i % 2 ? -4 : 4));
        advance(100);
    }
    // The first move is 500 ms old by now, yet nothing was sent: each move starts the wait again.
    // The fifth is only 100 ms old, so 400 more are needed.
    EXPECT_TRUE(log.events.empty());
    advance(400);
    EXPECT_EQ(log.events, (std::vector<std::string>{"page_holder_position_change:1"})) << "500 ms after the fifth";
    log.events.clear();
    ASSERT_TRUE(a->internalZoom(4));
    advance(200);
    // Only 200 ms have passed since the first holder moved. The second one's move sends that
    // pending notice early and starts a wait of its own.
    ASSERT_TRUE(b->internalZoom(4));
    EXPECT_EQ(log.events, (std::vector<std::string>{"page_holder_position_change:1"})) << "A's notice at once";
    // One millisecond short of the second holder's 500, so still only the first notice.
    advance(499);
    EXPECT_EQ(log.events.size(), 1u);
    advance(1);
    EXPECT_EQ(log.events.back(), "page_holder_position_change:2");
}

TEST_F(PageTest, CleanUpDeliversAPendingNoticeBeforeUnloading) {
    factory->answer = loadsPicture(300, 200);
    auto live = livePage(factory, page(0, frames(1)));
    live->load(loader);
    PageLog log(*live);
    auto a = std::dynamic_pointer_cast<project_designer::views::containers::holders::BorderHolder>(live->elements()[0]->holder());
    ASSERT_TRUE(a->internalZoom(4));
    // No time has passed since the zoom, so the notice is still pending and has to be sent before
    // the element is let go.
    live->cleanUp();
    EXPECT_EQ(log.events, (std::vector<std::string>{"page_holder_position_change:1"}));
    EXPECT_EQ(live->stateLoading(), "unloaded");
    // Well beyond the 500 ms wait: the notice must not come a second time.
    advance(1000);
    EXPECT_EQ(log.events.size(), 1u);
}

TEST_F(PageTest, AHolderThatTakesANewElementPutsItInThePageList) {
    factory->answer = loadsPicture(300, 200);
    auto data = page(0, frames(1));
    auto live = livePage(factory, data);
    live->load(loader);
    PageLog log(*live);
    auto holder = std::dynamic_pointer_cast<project_designer::views::containers::holders::BorderHolder>(live->elements()[0]->holder());
    // Here the change starts at the holder and travels up to the page data, the reverse of
    // updateHolders.
    holder->updateImageByHolder(photoFrame(7));
    EXPECT_EQ(std::dynamic_pointer_cast<HolderVO>(data->holders()[0])->imageID(), 7);
    // The element and the page data must share one object, or later changes to one would miss the
    // other.
    EXPECT_EQ(live->elements()[0]->elementData(), data->holders()[0]);
    // A single entry, so the page was not rebuilt: no holder was added again and no completion was
    // sent.
    EXPECT_EQ(log.events, (std::vector<std::string>{"page_content_change:7"}));
}

TEST_F(PageTest, TheSameBackgroundDispatchesNothingAndAnotherReloadsIt) {
    auto data = page(0);
    auto live = livePage(factory, data);
    live->load(loader);
    PageLog log(*live);
    // The very object the page already has, so there is nothing to reload or announce.
    live->updateBackground(data->background());
    EXPECT_TRUE(log.events.empty());
    live->updateBackground(std::make_shared<BackgroundHolderVO>("0xFF0000"));
    EXPECT_EQ(log.events, (std::vector<std::string>{"page_content_change"}));
    // No collector was finished by hand, so this background is loaded as soon as it is set.
    EXPECT_EQ(live->backgroundElement()->loadingState(), PageElement::PAGE_ELEMENT_LOADED);
}

TEST_F(PageTest, ThePressOnTheEditButtonIsTheEditRequestAndGoesNoFurther) {
    auto data = page(1);
    data->setEditable(true);
    auto live = livePage(factory, data);
    PageLog log(*live);
    int reachedPage = 0;
    // Listens on the page container itself; a count of 0 shows that the button kept the press from
    // getting there.
    auto sub = live->pageContainer()->subscribe(platform::MouseEvent::MOUSE_DOWN, [&](platform::Event&) { ++reachedPage; });
    auto press = std::make_shared<platform::MouseEvent>(platform::MouseEvent::MOUSE_DOWN, true);
    live->pageContainer()->editButton()->dispatchEvent(press);
    EXPECT_EQ(log.events, (std::vector<std::string>{"page_edit_requested"}));
    EXPECT_EQ(reachedPage, 0);
}

TEST_F(PageTest, HolderLookUpsFollowTheListAndTheLayers) {
    factory->answer = loadsPicture(300, 200);
    auto full = photoFrame(5, 0, 0, 400, 300, 3000, 2000, true);
    auto live = livePage(factory, page(0, {full, photoFrame(1), photoFrame(2)}));
    // Holders are looked up in the layers, which load() fills, so before it there is none to find.
    EXPECT_FALSE(live->getFirstImageHolder());
    EXPECT_TRUE(live->getHoldersByType("images").empty()) << "no layer yet";
    live->load(loader);
    // The full page image is first in the list but is passed over by default; the call with true
    // below includes it.
    EXPECT_EQ(live->getFirstImageHolder()->vo()->type(), "images");
    EXPECT_EQ(live->getFirstImageHolder(true)->vo(), full);
    EXPECT_EQ(live->getHoldersByType("images").size(), 2u);
    EXPECT_EQ(live->getHoldersByType("fullPageimages").size(), 1u);
    // Two ordinary holders and the full page one.
    EXPECT_EQ(live->getAllImageHolders().size(), 3u);
    EXPECT_TRUE(live->getHoldersByType("grid").empty());
}

}  // namespace
