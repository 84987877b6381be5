/*
 * Drives a CalendarContainer through a blank calendar: stepping from spread to spread, jumping to
 * a page, the fit animation and editing a copy of a page. open() creates the data, passes it to
 * setData() and draws, and everything else builds on that first draw. DRAW_COMPLETE events are
 * counted in one shared counter, which shows whether a step reported at once, later or not at all.
 * Time is moved by hand, so a test can stop in the middle of the animation.
 */
#include <gtest/gtest.h>

#include "project_designer/events/PageEvent.h"
#include "project_designer/events/UtilEvent.h"
#include "project_designer/factories/AnimationDuration.h"
#include "project_designer/factories/PageFixtures.h"
#include "project_designer/support/FakeProducts.h"
#include "project_designer/views/components/calendar/CalendarContainer.h"
#include "project_designer/views/containers/CalendarPageVO.h"
#include "project_designer/views/containers/display/AbstractSprite.h"

namespace {

using namespace designer_test;
using namespace project_designer::views::containers;
using project_designer::events::UtilEvent;
using project_designer::views::components::calendar::CalendarContainer;

class CalendarContainerTest : public DesignerTest {
protected:
    void SetUp() override {
        DesignerTest::SetUp();
        // A static setting shared with other tests, so TearDown puts it back to 1. At 0.35 seconds
        // the fit is over within the 400 ms that step() lets pass.
        factories::AnimationDuration::EFFECT_ANIMATION_DURATION = 0.35;
        view->setWidth(600);
        view->setHeight(800);
        module = factory->createCalendarContainer(view);
        module->addEventListener(UtilEvent::DRAW_COMPLETE, [this](platform::Event&) { ++drawn; });
    }
    void TearDown() override {
        // Also runs after a test that has cleaned up by itself, so cleanUp() has to bear a second
        // call.
        module->cleanUp();
        factories::AnimationDuration::EFFECT_ANIMATION_DURATION = 1;
        DesignerTest::TearDown();
    }
    void open(bool singleSide = false) {
        design_test::FakeCalendar record;
        // Has to be set before initBlank(), which is given the record to build the pages from.
        record.single = singleSide;
        calendar = std::make_shared<CalendarDataVO>();
        calendar->setStartDate(2025, 10, 1);
        calendar->initBlank(record, 12);
        module->setData(calendar, ResolutionInfo(180, 100, 75));
        module->draw();
    }
    std::vector<int> shown() const {
        std::vector<int> indices;
        for (const auto& p : module->drawnPages()) indices.push_back(p->pageNumber());
        return indices;
    }
    // Starts a step and lets its animation end, so the new spread has settled when this returns.
    void step(int direction) {
        module->drawNext(direction);
        advance(400);
    }

    std::shared_ptr<display::AbstractSprite> view = std::make_shared<display::AbstractSprite>();
    std::shared_ptr<CalendarContainer> module;
    std::shared_ptr<CalendarDataVO> calendar;
    int drawn = 0;
};

TEST_F(CalendarContainerTest, StepsThroughTwentySixPagesSpreadBySpread) {
    open();
    // The 26 pages make 14 views: page 0 alone, twelve pairs from 1 and 2 up to 23 and 24, and
    // page 25 alone.
    ASSERT_EQ(calendar->pages().size(), 26u);
    EXPECT_EQ(shown(), std::vector<int>{0});
    EXPECT_FALSE(module->hasPrevious());
    step(1);
    EXPECT_EQ(shown(), (std::vector<int>{1, 2}));
    // Each step moves on by two pages, so eleven of them lead from 1 to 1 + 22 = 23.
    for (int i = 0; i < 11; ++i) step(1);
    EXPECT_EQ(shown(), (std::vector<int>{23, 24}));
    step(1);
    EXPECT_EQ(shown(), std::vector<int>{25});
    EXPECT_FALSE(module->hasNext());
    const int before = drawn;
    module->drawNext(1);
    EXPECT_EQ(drawn, before) << "a step beyond the end draws nothing";
    step(-1);
    EXPECT_EQ(shown(), (std::vector<int>{23, 24}));
    EXPECT_THROW(module->drawNext(0), std::invalid_argument);
}

TEST_F(CalendarContainerTest, SingleSidedShowsEveryOtherPageAlone) {
    open(true);
    // Starts with the page that open() has drawn, as the loop records a page only after stepping
    // to it.
    std::vector<int> seen{shown()};
    while (module->hasNext()) {
        step(1);
        ASSERT_EQ(module->drawnPages().size(), 1u);
        seen.push_back(module->currentIndex());
    }
    for (int index : seen) EXPECT_EQ(index % 2, 0) << index;
    // A walk that stopped at once would pass the check above as well, so the number of pages seen
    // is tested too.
    EXPECT_GT(seen.size(), 10u);
}

TEST_F(CalendarContainerTest, DrawPageShowsTheSpreadHoldingIt) {
    open();
    // Page 4 is the second of its pair, so the spread shown begins at 3.
    EXPECT_TRUE(module->drawPage(calendar->pages()[4]));
    advance(400);
    EXPECT_EQ(shown(), (std::vector<int>{3, 4}));
    // Page 3 is on the spread already shown, so there is nothing to draw and the answer is false.
    EXPECT_FALSE(module->drawPage(calendar->pages()[3]));
    EXPECT_EQ(module->getPageWithData(calendar->pages()[4]), module->drawnPages()[1]);
    // Has the number of a calendar page but is not one of them: pages are found by object, not by
    // number.
    auto stranger = page(4);
    EXPECT_THROW(module->drawPage(stranger), std::invalid_argument);
}

TEST_F(CalendarContainerTest, FitTiming) {
    open();
    EXPECT_EQ(drawn, 1) << "the first draw reports before it returns";
    EXPECT_TRUE(module->mainContainer()->visible());
    module->drawNext(1);  // one page to a spread: after the fit animation
    EXPECT_EQ(drawn, 1);
    // 300 ms is still inside the 350 ms fit; the next 100 go past its end.
    advance(300);
    EXPECT_EQ(drawn, 1);
    advance(100);
    EXPECT_EQ(drawn, 2);
    const double scale = module->mainContainer()->scaleX();
    module->drawNext(1);  // spread to spread: at once, scale kept
    EXPECT_EQ(drawn, 3);
    EXPECT_EQ(module->mainContainer()->scaleX(), scale);
}

TEST_F(CalendarContainerTest, SpreadCarriesTheFoldShadingAndMarksPagesSeen) {
    open();
    step(1);
    ASSERT_TRUE(module->foldEffect());
    const auto& effects = *module->foldEffect()->effects();
    // Two parents up from each effect is a page container. The second effect lies on the first
    // page of the spread and the first effect on the second page.
    EXPECT_EQ(effects[1]->parent()->parent(), module->drawnPages()[0]->pageContainer().get());
    EXPECT_EQ(effects[0]->parent()->parent(), module->drawnPages()[1]->pageContainer().get());
    // On this first spread the value is 0.35 / 26, about 0.0135.
    EXPECT_NEAR(module->foldEffect()->leftOrTopAlpha(), 0.35 * 1 / 26, 1e-9);
    // The second page begins one calendar height down, so the two pages are stacked.
    EXPECT_EQ(module->drawnPages()[1]->pageContainer()->y(), calendar->height());
    EXPECT_TRUE(calendar->pages()[2]->isPreviewed());
    EXPECT_FALSE(calendar->pages()[5]->isPreviewed());
}

TEST_F(CalendarContainerTest, EditingACopy) {
    open();
    step(1);
    auto drawnPage = module->drawnPages()[0];
    auto original = drawnPage->pageData();
    // The original holds photo 11 and the copy will get 12, so isImageUsed() shows which of the
    // two is being asked.
    original->updateHolders({photoFrame(11)});
    module->prepareForEditing(drawnPage);
    // Only one edit may be open at a time.
    EXPECT_THROW(module->prepareForEditing(drawnPage), std::logic_error);
    ASSERT_TRUE(module->editPage());
    EXPECT_TRUE(module->editPage()->pageContainer()->editPageMode());
    module->editPage()->pageData()->updateHolders({photoFrame(12)});
    EXPECT_TRUE(module->isImageUsed(12)) << "the edited copy answers for its page";
    EXPECT_FALSE(module->isImageUsed(11));
    // Drops the copy: the page data and the drawn page are the same objects as before, and photo
    // 11 counts as used again.
    module->finishEditing(false);
    EXPECT_EQ(calendar->pages()[1], original);
    EXPECT_EQ(module->drawnPages()[0], drawnPage);
    EXPECT_TRUE(module->isImageUsed(11));
    // The edit has been closed, so there is nothing left to finish.
    EXPECT_THROW(module->finishEditing(true), std::logic_error);

    module->prepareForEditing(drawnPage);
    auto copy = module->editPage();
    const int before = drawn;
    module->finishEditing(true);
    EXPECT_EQ(module->drawnPages()[0], copy);
    EXPECT_EQ(calendar->pages()[1], copy->pageData());
    // The copy takes over the place of the first page in the drawing order as well as in the list.
    EXPECT_EQ(module->mainContainer()->getChildIndex(copy->pageContainer()), 0);
    EXPECT_FALSE(copy->pageContainer()->editPageMode());
    EXPECT_EQ(drawn, before) << "no draw_complete after a write-back";
    int relayed = 0;
    module->addEventListener(project_designer::events::PageEvent::PAGE_EDIT_REQUESTED,
                             [&](platform::Event&) { ++relayed; });
    // Both pages send the same request, but only the copy now belongs to the container, so one
    // relay is expected.
    copy->dispatch<project_designer::events::PageEvent>(project_designer::events::PageEvent::PAGE_EDIT_REQUESTED,
                                                        copy.get());
    drawnPage->dispatch<project_designer::events::PageEvent>(
        project_designer::events::PageEvent::PAGE_EDIT_REQUESTED, drawnPage.get());
    EXPECT_EQ(relayed, 1) << "the replaced page is no longer relayed";
    auto stranger = livePage(factory, page(3));
    EXPECT_THROW(module->prepareForEditing(stranger), std::logic_error);
    // The container never took this page over, so the test has to clean it up.
    stranger->cleanUp();
}

TEST_F(CalendarContainerTest, CleanUpDuringTheFitReportsNothing) {
    open();
    // Going from one page to a pair starts the fit animation, which is still running when
    // cleanUp() is called.
    module->drawNext(1);
    module->cleanUp();
    advance(1000);
    // The one report is from open(); the animation that was cut short adds none, even long after
    // its time.
    EXPECT_EQ(drawn, 1);
    EXPECT_EQ(view->numChildren(), 0);
}

}  // namespace
