/*
 * Checks PageElement, which connects an element of a live page to the holder that shows it. It
 * builds the holder, follows its loading and passes the holder's events on as events of its own.
 * The test factory supplies a scripted collector, so a picture arrives exactly when a test says
 * so. The live page is handed over by reference and is kept for the whole test.
 */
#include "project_designer/views/components/PageElement.h"

#include <gtest/gtest.h>

#include "project_designer/events/PageElementEvent.h"
#include "project_designer/factories/PageFixtures.h"
#include "project_designer/views/containers/holders/BorderHolder.h"

namespace {

using namespace designer_test;
using project_designer::events::PageElementEvent;
using project_designer::views::components::PageElement;
using project_designer::views::containers::holders::BorderHolder;

class PageElementTest : public DesignerTest {};

TEST_F(PageElementTest, TheHolderGetsThePagesRuleAndPrintParameters) {
    auto data = page(3);
    auto live = livePage(factory, data);
    PageElement element(factory, project_designer::views::containers::ResolutionInfo(180, 100, 75), *live,
                        photoFrame(1));
    auto holder = std::dynamic_pointer_cast<BorderHolder>(element.holder());
    // The cast gives null for any other kind of holder, and the assertion then ends the test
    // before the pointer is used.
    ASSERT_TRUE(holder && holder->lowResolution());
    EXPECT_EQ(holder->lowResolution()->printWidth, 200);
    EXPECT_EQ(holder->lowResolution()->printHeight, 150);
    EXPECT_EQ(holder->lowResolution()->displayWidth, 400);
    EXPECT_EQ(element.priority(), 20);
    // The page number is 3, so the element counts as odd.
    EXPECT_FALSE(element.even());
    EXPECT_EQ(element.pageNumber(), 3);
}

TEST_F(PageElementTest, HolderEventsBecomeElementEventsAndLoadingIsLogged) {
    auto live = livePage(factory, page(0));
    PageElement element(factory, std::nullopt, *live, photoFrame(1));
    std::vector<std::string> heard;
    // The load error is subscribed to as well, so the exact list compared at the end also proves
    // that no error was sent.
    std::vector<platform::Subscription> subs;
    for (const char* t : {PageElementEvent::ELEMENT_COMPLETE, PageElementEvent::ELEMENT_LOAD_ERROR,
                          PageElementEvent::ELEMENT_HOLDER_POSITION_CHANGED})
        subs.push_back(element.subscribe(t, [&](platform::Event& e) { heard.push_back(e.type()); }));
    element.load();
    // The collector has been asked but has not answered, so the element stays in this state until
    // complete() is called below.
    EXPECT_EQ(element.loadingState(), PageElement::PAGE_ELEMENT_LOADING);
    EXPECT_TRUE(factory->log->contains("verbose", "Page 0: Loading Element of type 'images'."));
    factory->lastCollector()->complete(picture(300, 200));
    auto holder = std::dynamic_pointer_cast<BorderHolder>(element.holder());
    holder->internalMoveXY(-5, 0);
    element.unload();
    // Repeats the earlier move after unload(). Had the element kept listening, the position event
    // would be in the list twice.
    holder->internalMoveXY(-5, 0);
    EXPECT_EQ(heard, (std::vector<std::string>{"element_complete", "element_holder_position_changed"}))
        << "an unloaded element no longer listens";
}

TEST_F(PageElementTest, AnElementWithoutAHolderIsLoadedAtOnce) {
    auto live = livePage(factory, page(0));
    // An element type for which the factory makes no holder. Only type() and clone() return
    // something of use; the other overrides just satisfy the interface.
    struct Grid : project_designer::model::IElementVO {
        std::string type() const override { return "grid_item"; }
        void restoreFromXML(const project_designer::utils::XMLSource&) override {}
        project_designer::model::IElementVOPtr clone() const override { return std::make_shared<Grid>(); }
        project_designer::utils::XMLNode getDataXML(project_designer::utils::XMLNode, double) const override { return {}; }
    };
    PageElement element(factory, std::nullopt, *live, std::make_shared<Grid>());
    int complete = 0;
    // Subscribed before load(), because with nothing to wait for the event is sent from inside
    // that call.
    auto sub = element.subscribe(PageElementEvent::ELEMENT_COMPLETE, [&](platform::Event&) { ++complete; });
    element.load();
    EXPECT_FALSE(element.holder());
    EXPECT_EQ(element.loadingState(), PageElement::PAGE_ELEMENT_LOADED);
    EXPECT_EQ(complete, 1);
}

}  // namespace
