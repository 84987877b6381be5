/*
 * Checks how a page display stacks its parts and sorts holders into layers. Each test builds a
 * sprite from page data, adds holders made by the fixture's factory, and then inspects child
 * order, positions or names. Holders go to a background layer or to the ordinary holder layer
 * above it, and effects go to a separate layer on top of everything. The last test covers the base
 * sprite's stored size on its own.
 */
#include "project_designer/views/containers/display/PageSprite.h"

#include <gtest/gtest.h>

#include "platform/display/Stage.h"
#include "project_designer/factories/PageFixtures.h"
#include "project_designer/views/containers/BackgroundHolderVO.h"
#include "project_designer/views/containers/display/AbstractSprite.h"

namespace {

using namespace designer_test;
using namespace project_designer::views::containers;
using namespace project_designer::views::containers::display;
using holders::IBaseHolderPtr;

// The factory comes from the base fixture, so holders and the button library used by a test share
// one set of test objects.
class PageSpriteTest : public DesignerTest {
protected:
    IBaseHolderPtr holderOf(const project_designer::model::IElementVOPtr& vo) { return factory->createPageHolder(vo); }
};

// Holders are added in a different order from the one expected, to show that the layer depends on
// the kind of holder and not on when it arrives.
TEST_F(PageSpriteTest, ChildrenAndLayersInTheirOrder) {
    auto data = page(0);
    data->setEditable(true);
    auto display = PageSprite::create(data);
    ASSERT_EQ(display->numChildren(), 3);
    EXPECT_EQ(display->getChildAt(0), display->mainDisplayContainer());
    // The mask is itself a child of the page, sitting between the main container and the edit
    // button, so child indexes must allow for it.
    EXPECT_EQ(display->mainDisplayContainer()->mask(), display->getChildAt(1));
    EXPECT_EQ(display->getChildAt(2), display->editButton());
    EXPECT_EQ(display->mainDisplayContainer()->width(), 400);
    auto image = holderOf(photoFrame(1));
    auto background = holderOf(std::make_shared<BackgroundHolderVO>());
    // This frame covers the page from 0,0 at 400 wide, and it lands in the background layer; the
    // plain frame above goes to the holder layer.
    auto full = holderOf(photoFrame(2, 0, 0, 400, 300, 3000, 2000, true));
    display->addHolder(image);
    display->addHolder(full);
    display->addHolder(background);
    auto main = display->mainDisplayContainer();
    EXPECT_EQ(main->getChildAt(0), display->backgroundContainer());
    EXPECT_EQ(main->getChildAt(1), display->holderContainer());
    // The background was added last but still comes first, so it is drawn beneath the photo that
    // fills the page.
    EXPECT_EQ(display->backgroundContainer()->holders(), (std::vector<IBaseHolderPtr>{background, full}));
    auto effect = display->addEffectLayer(std::make_shared<platform::Shape>());
    // The effect's parent is the effect layer, and it is the page's last child, above even the
    // edit button.
    EXPECT_EQ(display->getChildAt(display->numChildren() - 1).get(), effect->parent());
}

// The name a program driving the application finds a page's photos by (the
// view report lists named displays): each holder a photo may be dropped on.
TEST_F(PageSpriteTest, APhotoInAFrameAndAPhotoAcrossThePageAreNamedPhotoHolders) {
    auto display = PageSprite::create(page(0));
    auto image = holderOf(photoFrame(1));
    auto full = holderOf(photoFrame(2, 0, 0, 400, 300, 3000, 2000, true));
    auto background = holderOf(std::make_shared<BackgroundHolderVO>());
    display->addHolder(image);
    display->addHolder(full);
    display->addHolder(background);
    EXPECT_EQ(image->view()->name(), "photo holder");
    EXPECT_EQ(full->view()->name(), "photo holder") << "across the page";
    // The background shares a layer with the photo across the page, so the name is what tells the
    // two apart.
    EXPECT_NE(background->view()->name(), "photo holder");
}

TEST_F(PageSpriteTest, ASecondBackgroundReplacesAndCleansUpTheFirstUnderTheFullPageImage) {
    auto display = PageSprite::create(page(0));
    auto full = holderOf(photoFrame(2, 0, 0, 400, 300, 3000, 2000, true));
    auto first = holderOf(std::make_shared<BackgroundHolderVO>());
    auto second = holderOf(std::make_shared<BackgroundHolderVO>("0x00FF00"));
    display->addHolder(full);
    display->addHolder(first);
    // Gives the first background's view a child, so the count of 0 at the end shows that clean-up
    // removed something.
    first->view()->addChild(std::make_shared<platform::Shape>());
    display->addHolder(second);
    // The new background takes the bottom place instead of being appended, which would have hidden
    // the full-page photo.
    EXPECT_EQ(display->backgroundContainer()->holders(), (std::vector<IBaseHolderPtr>{second, full}));
    EXPECT_EQ(first->view()->numChildren(), 0) << "cleaned up";
}

TEST_F(PageSpriteTest, TypesWithoutALayerAreNotAddedButTheMainContainerMoves) {
    auto data = page(0);
    data->setDisplayX(-10);
    data->setDisplayY(-5);
    auto display = PageSprite::create(data);
    EXPECT_EQ(display->mainDisplayContainer()->x(), 0) << "until the first holder";
    // A minimal holder whose type belongs to no layer. Its vo() returns null, so addHolder has to
    // handle this type without an element.
    struct Colour : holders::IBaseHolder {
        platform::EventDispatcher dispatcher;
        std::shared_ptr<platform::Sprite> sprite = std::make_shared<AbstractSprite>();
        platform::EventDispatcher& eventDispatcher() override { return dispatcher; }
        project_designer::model::IElementVOPtr vo() const override { return nullptr; }
        std::shared_ptr<platform::Sprite> view() const override { return sprite; }
        std::string type() const override { return "background-colour"; }
        double holderWidth() const override { return 0; }
        double holderHeight() const override { return 0; }
        double holderX() const override { return 0; }
        double holderY() const override { return 0; }
        void setElementVO(const project_designer::model::IElementVOPtr&) override {}
        void draw() override {}
        void cleanUp() override {}
    };
    display->addHolder(std::make_shared<Colour>());
    // Layers are created on demand: a holder that fits none of them leaves both pointers null.
    EXPECT_FALSE(display->holderContainer());
    EXPECT_FALSE(display->backgroundContainer());
    // The offset from the page data is applied by the addHolder call even though the holder itself
    // was not placed.
    EXPECT_EQ(display->mainDisplayContainer()->x(), -10);
    EXPECT_EQ(display->mainDisplayContainer()->y(), -5);
}

// On a page 500 wide, x = 460 leaves 40 for the button. At half scale it takes 20, so x must move
// to 480 to keep the right edge at 500.
TEST_F(PageSpriteTest, TheEditButtonStaysFlushWithTheRightEdgeWhenScaled) {
    auto data = page(0, {}, 500, 300);
    data->setEditable(true);
    auto display = PageSprite::create(data);
    EXPECT_EQ(display->editButton()->x(), 460);
    display->scaleEditButton(0.5);
    EXPECT_EQ(display->editButton()->x(), 480);
    EXPECT_EQ(display->editButton()->scaleX(), 0.5);
    display->setEditPageMode(true);
    EXPECT_FALSE(display->editButton()->visible());
    auto plain = PageSprite::create(page(0));
    // A page that is not editable has no button, so scaling it must do nothing.
    EXPECT_FALSE(plain->editButton());
    plain->scaleEditButton(0.5);
    // One entry for two pages: the library was asked for a button only by the editable one.
    EXPECT_EQ(factory->library->positions, (std::vector<std::string>{"right"}));
}

TEST_F(PageSpriteTest, TheImageUnderThePointerFallsBackToTheFullPageImage) {
    auto stage = std::make_shared<platform::Stage>(600, 400);
    auto display = PageSprite::create(page(0));
    stage->addChild(display);
    auto full = holderOf(photoFrame(2, 0, 0, 400, 300, 3000, 2000, true));
    full->draw();
    display->addHolder(full);
    // The point 50,50 lies inside the 400 by 300 frame, and no ordinary holder lies there to be
    // found first.
    stage->pointerMove(50, 50);
    EXPECT_EQ(display->getImageUnderMousePointer(), full);
    // The pointer has not moved, but this page has no holders, so the result is null.
    auto bare = PageSprite::create(page(1));
    stage->addChild(bare);
    EXPECT_FALSE(bare->getImageUnderMousePointer());
}

TEST_F(PageSpriteTest, TheEffectLayerMovesAKnownChildToTheTopAndTakesNoPointer) {
    auto display = PageSprite::create(page(0));
    auto a = std::make_shared<platform::Shape>();
    auto b = std::make_shared<platform::Shape>();
    display->addEffectLayer(a);
    display->addEffectLayer(b);
    // Adding a again must not create a second entry: the order goes from a, b to b, a and the
    // count stays at 2.
    display->addEffectLayer(a);
    auto* layer = a->parent();
    EXPECT_EQ(layer->numChildren(), 2);
    EXPECT_EQ(layer->getChildAt(1), a);
    // With mouseChildren off, effects lying over the page do not become pointer targets
    // themselves.
    EXPECT_FALSE(layer->mouseChildren());
}

// Width is measured from the drawn 30 by 20 rectangle until a value is stored; from then on the
// stored value is returned, with -5 raised to 0. Each dimension is stored separately.
TEST(AbstractSprite, AStoredSizeIsClampedAtZeroAndAnUnsetOneIsMeasured) {
    AbstractSprite s;
    s.graphics().beginFill(0);
    s.graphics().drawRect(0, 0, 30, 20);
    EXPECT_EQ(s.width(), 30);
    s.setWidth(-5);
    EXPECT_EQ(s.width(), 0);
    s.setHeight(7);
    EXPECT_EQ(s.height(), 7);
    EXPECT_EQ(s.scaleX(), 1) << "storing a size scales nothing";
}

}  // namespace
