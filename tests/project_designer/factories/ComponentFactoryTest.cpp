/*
 * Checks which holder class the factory makes for an element's type, what constructing a factory
 * publishes globally, and what views demand and keep. Most tests use the factory the shared
 * fixture makes afresh, with its fake library and scripted collectors. Tests of the default
 * behaviour build a plain ComponentFactory instead, which replaces the published globals; the
 * fixture's teardown resets those to null.
 */
#include "project_designer/factories/ComponentFactory.h"

#include <gtest/gtest.h>

#include "project_designer/support/FakeProducts.h"
#include "project_designer/views/containers/CalendarDataVO.h"
#include "project_designer/views/containers/MonthlyGridVO.h"
#include "project_designer/views/containers/holders/calendar/MonthlyGridHolder.h"

#include "project_designer/factories/AnimationDuration.h"
#include "project_designer/factories/DesignerTestSupport.h"
#include "project_designer/views/containers/BackgroundHolderVO.h"
#include "project_designer/views/containers/EmbellishmentVO.h"
#include "project_designer/views/containers/HolderVO.h"
#include "project_designer/views/containers/SVGTextVO.h"
#include "project_designer/views/containers/holders/BackgroundHolder.h"
#include "project_designer/views/containers/holders/BorderHolder.h"
#include "project_designer/views/containers/holders/EmbellishmentHolder.h"
#include "project_designer/views/containers/holders/PrintHolder.h"
#include "project_designer/views/containers/holders/SVGTextHolder.h"
#include "project_designer/views/containers/display/AbstractSprite.h"
#include "project_designer/utils/loading/FileCollectorImpl.h"

namespace {

using namespace designer_test;
using project_designer::factories::ComponentFactory;
using namespace project_designer::views::containers;
using namespace project_designer::views::containers::holders;

class ComponentFactoryTest : public DesignerTest {};

// An element of a type no holder shows.
class OtherElement : public project_designer::model::IElementVO {
public:
    // Carries nothing but its type text, so a test can steer the factory's choice by that text
    // alone. The XML methods do nothing because no test here saves or restores it.
    explicit OtherElement(std::string type) : type_(std::move(type)) {}
    std::string type() const override { return type_; }
    void restoreFromXML(const project_designer::utils::XMLSource&) override {}
    project_designer::model::IElementVOPtr clone() const override { return std::make_shared<OtherElement>(type_); }
    project_designer::utils::XMLNode getDataXML(project_designer::utils::XMLNode, double) const override { return {}; }

private:
    std::string type_;
};

TEST_F(ComponentFactoryTest, TheHolderOfEachElementTypeIsGivenItsElement) {
    struct Row {
        // Serves both as the trace label and as the type() expected from the finished holder.
        const char* name;
        project_designer::model::IElementVOPtr vo;
        // A plain function pointer is enough, as the lambdas below capture nothing. It lets each
        // row test for a different class in one loop.
        bool (*isRightHolder)(const ComponentFactory::HolderPtr&);
    };
    // The flag given to HolderVO changes the type text from "images" to "fullPageimages", but both
    // are shown by a BorderHolder.
    const std::vector<Row> rows = {
        {"images", std::make_shared<HolderVO>(false),
         [](const ComponentFactory::HolderPtr& h) { return dynamic_cast<BorderHolder*>(h.get()) != nullptr; }},
        {"fullPageimages", std::make_shared<HolderVO>(true),
         [](const ComponentFactory::HolderPtr& h) { return dynamic_cast<BorderHolder*>(h.get()) != nullptr; }},
        {"background", std::make_shared<BackgroundHolderVO>(),
         [](const ComponentFactory::HolderPtr& h) { return dynamic_cast<BackgroundHolder*>(h.get()) != nullptr; }},
        {"embellishments", std::make_shared<EmbellishmentVO>("a.png"),
         [](const ComponentFactory::HolderPtr& h) { return dynamic_cast<EmbellishmentHolder*>(h.get()) != nullptr; }},
        {"svgText", std::make_shared<SVGTextVO>(true),
         [](const ComponentFactory::HolderPtr& h) { return dynamic_cast<SVGTextHolder*>(h.get()) != nullptr; }},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        auto holder = factory->createPageHolder(row.vo);
        ASSERT_TRUE(holder);
        EXPECT_TRUE(row.isRightHolder(holder));
        // Compares pointers: the holder must keep the very element it was made for, not a clone.
        EXPECT_EQ(holder->vo(), row.vo);
        EXPECT_EQ(holder->type(), row.name);
        EXPECT_TRUE(std::dynamic_pointer_cast<project_designer::views::containers::display::AbstractSprite>(holder->view()));
    }
}

using project_designer::views::containers::holders::calendar::MonthlyGridHolder;
using project_designer::views::containers::holders::calendar::YearlyGridHolder;

TEST_F(ComponentFactoryTest, CalendarGridsHaveTheirHolders) {
    design_test::FakeCalendar record;
    auto calendar = std::make_shared<project_designer::views::containers::CalendarDataVO>();
    calendar->setStartDate(2026, 0, 1);
    calendar->initBlank(record, 1);
    // Year 2026 and month 0 repeat the start date given to the calendar, so the grid shows a month
    // the calendar covers.
    auto grid = std::make_shared<project_designer::views::containers::MonthlyGridVO>(240, 90, 2026, 0, calendar);
    auto monthly = factory->createPageHolder(grid);
    ASSERT_TRUE(std::dynamic_pointer_cast<MonthlyGridHolder>(monthly));
    EXPECT_EQ(monthly->vo(), grid);
    EXPECT_EQ(monthly->type(), "grid");
    // The type text alone selects the yearly holder, although this element is not a calendar one.
    // The holder is still made, but it keeps no element and its width stays 0.
    auto yearly = factory->createPageHolder(std::make_shared<OtherElement>("grid_year"));
    ASSERT_TRUE(std::dynamic_pointer_cast<YearlyGridHolder>(yearly));
    EXPECT_FALSE(yearly->vo());
    EXPECT_EQ(yearly->holderWidth(), 0);
}

TEST_F(ComponentFactoryTest, TypesWithoutAHolderAndNoElementGiveNone) {
    // An unmatched type gives a null holder, not an exception, so callers have to test the result.
    for (const char* type : {"background-colour", "grid_item", "unknown"})
        EXPECT_FALSE(factory->createPageHolder(std::make_shared<OtherElement>(type))) << type;
    EXPECT_FALSE(factory->createPageHolder(nullptr));
}

TEST_F(ComponentFactoryTest, ConstructionPublishesTheLibraryAndTheLog) {
    // The fixture's factory publishes these from its own constructor body. During the base
    // constructor, virtual calls would not yet reach its overrides, and the fake library and
    // recording log would not be the ones installed.
    EXPECT_EQ(project_designer::gui::GraphicHelper::library(), factory->library);
    EXPECT_EQ(project_designer::utils::Logger::instance, factory->log);
    // Constructing a second factory overwrites both globals even though the first is still alive.
    // The core factory has neither a library nor a log, so both become null.
    auto core = std::make_shared<project_designer::factories::ComponentFactory>();
    EXPECT_FALSE(project_designer::gui::GraphicHelper::library()) << "the core factory has no library; the last wins";
    EXPECT_FALSE(project_designer::utils::Logger::instance);
}

TEST_F(ComponentFactoryTest, TheCoreFactoryMakesANewTextRendererEachTimeAndDefaultCollectors) {
    auto core = std::make_shared<project_designer::factories::ComponentFactory>();
    // Both renderers live until the end of the comparison, so different addresses really mean two
    // objects. The core factory is used because the fixture's one can hand out a preset renderer
    // and scripted collectors.
    EXPECT_NE(core->createSVGTextRenderer(), core->createSVGTextRenderer());
    EXPECT_TRUE(std::dynamic_pointer_cast<project_designer::utils::loading::FileCollectorImpl>(core->createImageFileCollector()));
    // A null argument is accepted here and still yields a validation object.
    EXPECT_TRUE(core->getProjectValidation(nullptr));
}

TEST_F(ComponentFactoryTest, AViewNeedsAFactoryAndAView) {
    auto sprite = std::make_shared<platform::Sprite>();
    // Caught by hand because the message is checked as well; EXPECT_THROW, used for the missing
    // view below, checks only the exception's type.
    try {
        PrintHolder holder(nullptr, sprite);
        FAIL() << "no error";
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "ComponentFactory and Sprite view must be non null values");
    }
    EXPECT_THROW(PrintHolder(factory, nullptr), std::invalid_argument);
}

TEST_F(ComponentFactoryTest, CleanUpEmptiesTheViewAndKeepsFactoryAndView) {
    auto view = std::make_shared<platform::Sprite>();
    auto holder = factory->createPrintHolder(view);
    // Gives the view both kinds of content, a child and a drawing of its own, since clearing one
    // would not clear the other.
    view->addChild(std::make_shared<platform::Shape>());
    view->graphics().beginFill(0);
    view->graphics().drawRect(0, 0, 5, 5);
    holder->cleanUp();
    EXPECT_EQ(view->numChildren(), 0);
    EXPECT_TRUE(view->graphics().empty());
    // Cleaning up empties the view but does not detach it: the holder still refers to the same
    // view and factory.
    EXPECT_EQ(holder->view(), view);
    EXPECT_EQ(holder->factory(), factory);
}

// These values are shared by the whole program, so the test holds only while nothing run before it
// in the same process has changed them.
TEST(AnimationDuration, BothAre1UntilTheMappingSetsThem) {
    EXPECT_EQ(project_designer::factories::AnimationDuration::VIEW_UPDATE_DURATION, 1);
    EXPECT_EQ(project_designer::factories::AnimationDuration::EFFECT_ANIMATION_DURATION, 1);
}

}  // namespace
