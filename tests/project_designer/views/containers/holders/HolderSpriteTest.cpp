/*
 * Exercises the layer that stacks page holders: searching it by point, removing holders by type or
 * all at once, and refusing the plain child operations. Holders come from the fixture's factory,
 * frames already drawn, and go into one layer made afresh for each test. Later additions lie above
 * earlier ones, so the order of the addHolder calls decides which holder a point search meets
 * first.
 */
#include "project_designer/views/containers/holders/HolderSprite.h"

#include <gtest/gtest.h>

#include "project_designer/factories/PageFixtures.h"
#include "project_designer/views/containers/SVGTextVO.h"
#include "project_designer/views/containers/holders/SVGTextHolder.h"

namespace {

using namespace designer_test;
using namespace project_designer::views::containers;
using namespace project_designer::views::containers::holders;

class HolderSpriteTest : public DesignerTest {
protected:
    // The frame is drawn before it is handed out, so its view already has children. The last
    // argument goes straight to photoFrame and decides which type string the holder answers to.
    IBaseHolderPtr frameAt(double x, double y, double w = 50, double h = 50, bool full = false) {
        auto holder = factory->createPageHolder(photoFrame(1, x, y, w, h, 3000, 2000, full));
        holder->draw();
        return holder;
    }
    std::shared_ptr<HolderSprite> layer = std::make_shared<HolderSprite>();
};

TEST_F(HolderSpriteTest, TheUpperOfTwoHoldersIsFoundUnlessRefused) {
    auto lower = frameAt(0, 0);
    auto upper = frameAt(20, 20);
    layer->addHolder(lower);
    layer->addHolder(upper);
    EXPECT_EQ(layer->getHolderUnderPoint({30, 30}), upper);
    // The predicate turns the upper holder down, and the search must go on to the one below
    // instead of giving up.
    EXPECT_EQ(layer->getHolderUnderPoint({30, 30}, "", [&](const IBaseHolderPtr& h) { return h != upper; }), lower);
    // The lower frame spans 0 to 50 and the upper 20 to 70, so 10 hits the lower alone, 30 hits
    // both and 90 neither.
    EXPECT_EQ(layer->getHolderUnderPoint({10, 10}), lower);
    EXPECT_FALSE(layer->getHolderUnderPoint({90, 90}));
    EXPECT_FALSE(layer->getHolderUnderPoint({30, 30}, "svgText"));
}

TEST_F(HolderSpriteTest, ATextIsTestedByItsSelectionFrameAndItsSelectionIsPutBack) {
    auto text = std::make_shared<SVGTextVO>(true);
    text->setWidth(100);
    text->setHeight(20);
    text->text = "Hello";
    auto holder = std::dynamic_pointer_cast<SVGTextHolder>(factory->createPageHolder(text));
    holder->draw();
    layer->addHolder(holder);
    EXPECT_EQ(layer->getHolderUnderPoint({50, 10}), holder);
    // The search may use the selection frame for its hit test, but the holder must come out
    // unselected.
    EXPECT_FALSE(holder->selected());
    EXPECT_FALSE(layer->getHolderUnderPoint({150, 10}));
}

TEST_F(HolderSpriteTest, RemovingByTypeCleansUpAndRemovingAllDoesNot) {
    auto background = factory->createPageHolder(std::make_shared<BackgroundHolderVO>());
    auto a = frameAt(0, 0, 50, 50, true), b = frameAt(0, 0, 50, 50, true);
    layer->addHolder(background);
    layer->addHolder(a);
    layer->addHolder(b);
    // The two frames made with full set to true match this type; the background does not and must
    // stay.
    layer->removeHoldersByType("fullPageimages");
    EXPECT_EQ(layer->holders(), (std::vector<IBaseHolderPtr>{background}));
    EXPECT_EQ(a->view()->numChildren(), 0) << "cleaned up";
    auto c = frameAt(0, 0);
    layer->addHolderAt(c, 0);
    EXPECT_EQ(layer->getChildAt(0), c->view());
    EXPECT_EQ(layer->getHolderByType("images"), c);
    layer->removeHolders();
    EXPECT_TRUE(layer->holders().empty());
    EXPECT_EQ(layer->numChildren(), 0);
    EXPECT_GT(c->view()->numChildren(), 0) << "removeHolders cleans nothing up";
}

TEST_F(HolderSpriteTest, TheOrdinaryChildOperationsAreRefused) {
    auto child = std::make_shared<platform::Shape>();
    auto expectRefused = [](const std::function<void()>& fn, const std::string& text) {
        try {
            fn();
            // ADD_FAILURE does not throw, so a call that wrongly succeeds is reported here and the
            // remaining operations are still tried.
            ADD_FAILURE() << text;
        } catch (const std::logic_error& e) {
            EXPECT_EQ(e.what(), text);
        }
    };
    expectRefused([&] { layer->addChild(child); }, "Method not supported, use addHolder instead");
    expectRefused([&] { layer->addChildAt(child, 0); }, "Method not supported, use addHolderAt instead");
    expectRefused([&] { layer->removeChild(child); }, "Method not supported, use removeHolder instead");
    expectRefused([&] { layer->removeChildAt(0); }, "Method not supported, use removeHolderAt instead");
    expectRefused([&] { layer->removeChildren(); }, "Method not supported, use removeHolders instead");
}

}  // namespace
