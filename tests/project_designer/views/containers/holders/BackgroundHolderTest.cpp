/*
 * Loads are simulated here: draw() makes the factory create a collector, and the test then
 * completes or fails it by hand, choosing the picture size or the kind of failure. The fixture
 * collects error types and counts finished draws, so a test can check the events as well as the
 * picture left in the view. Sizes are picked so that scale, cut and position can be worked out on
 * paper. The closing tests call the crop and scale helpers directly, where the point is which
 * bitmap survives and which is disposed.
 */
#include "project_designer/views/containers/holders/BackgroundHolder.h"

#include <gtest/gtest.h>

#include "project_designer/events/DesignerErrorEvent.h"
#include "project_designer/factories/PageFixtures.h"
#include "project_designer/views/containers/BackgroundMovableVO.h"
#include "project_designer/views/containers/holders/BitmapDataUtil.h"

namespace {

using namespace designer_test;
using namespace project_designer::views::containers;
using namespace project_designer::views::containers::holders;

class BackgroundHolderTest : public DesignerTest {
protected:
    // A page of 400 x 300 shown in a display area of 420 x 320 at (-10, -10).
    PageVOPtr framedPage() {
        auto p = std::make_shared<PageVO>(400, 300);
        p->setDislpayDimensions(420, 320);
        p->setDisplayX(-10);
        p->setDisplayY(-10);
        return p;
    }
    // Listeners are attached before the test calls draw(), so events from the first draw are
    // recorded too. The error handler casts without a check and relies on "error" events being
    // DesignerErrorEvent objects.
    std::shared_ptr<BackgroundHolder> holderFor(const BackgroundHolderVOPtr& vo, const PageVOPtr& page) {
        auto h = std::dynamic_pointer_cast<BackgroundHolder>(factory->createPageHolder(vo));
        h->setPageData(page);
        subs.push_back(h->subscribe("error", [this](platform::Event& e) {
            errors.push_back(static_cast<project_designer::events::DesignerErrorEvent&>(e).errorType());
        }));
        subs.push_back(h->subscribe("draw_complete", [this](platform::Event&) { ++drawn; }));
        return h;
    }
    std::vector<std::string> errors;
    int drawn = 0;
    // Declared after errors and drawn, so it is destroyed before them; the handlers write to both
    // through this.
    std::vector<platform::Subscription> subs;
};

TEST_F(BackgroundHolderTest, APictureKeepsOnlyTheWindowOverTheVisiblePage) {
    auto h = holderFor(std::make_shared<BackgroundHolderVO>("http://x/bg.jpg", false), framedPage());
    h->draw();
    auto source = picture(2100, 1600);
    // The scale is 420 / 2100 = 320 / 1600 = 0.2, so the 400 x 300 page needs 2000 x 1500 of the
    // picture's pixels. The page begins 10 units inside the display area, which is where the cut
    // piece has to sit.
    factory->lastCollector()->complete(source);
    ASSERT_TRUE(h->picture());
    EXPECT_TRUE(source->bitmapData()->disposed()) << "the rest of the picture goes at once";
    EXPECT_EQ(h->picture()->bitmapData()->width(), 2000);
    EXPECT_EQ(h->picture()->bitmapData()->height(), 1500);
    EXPECT_DOUBLE_EQ(h->picture()->x(), 10);
    EXPECT_DOUBLE_EQ(h->picture()->y(), 10);
    EXPECT_DOUBLE_EQ(h->picture()->scaleX(), 0.2);
    EXPECT_EQ(drawn, 1);
}

TEST_F(BackgroundHolderTest, AWindowCornerWithAFractionIsCutAndThePictureMovedToMatch) {
    auto h = holderFor(std::make_shared<BackgroundHolderVO>("http://x/bg.jpg", false), framedPage());
    h->draw();
    // Covering 420 x 320 takes the larger of 420 / 2000 and 320 / 1000, so 0.32. The window is
    // then 400 / 0.32 = 1250 by 300 / 0.32 = 937.5 pixels, rounded to 938. Its top lies at 10 /
    // 0.32 = 31.25; the cut starts at row 31, so the picture goes to 31 x 0.32 = 9.92 instead of
    // 10.
    factory->lastCollector()->complete(picture(2000, 1000));
    EXPECT_EQ(h->picture()->bitmapData()->width(), 1250);
    EXPECT_EQ(h->picture()->bitmapData()->height(), 938);
    EXPECT_NEAR(h->picture()->x(), 10, 1e-9);
    EXPECT_NEAR(h->picture()->y(), 9.92, 1e-9);
}

TEST_F(BackgroundHolderTest, ASolidColourAfterAPictureRemovesItAndTheOtherWayRound) {
    auto page = framedPage();
    auto h = holderFor(std::make_shared<BackgroundHolderVO>("http://x/bg.jpg", false), page);
    h->draw();
    factory->lastCollector()->complete(picture(840, 640));
    // Kept in a separate pointer because the holder lets go of the picture, while the bitmap must
    // still be asked whether it was disposed.
    auto shown = h->picture()->bitmapData();
    h->setElementVO(std::make_shared<BackgroundHolderVO>("0x336699"));
    h->draw();
    EXPECT_TRUE(shown->disposed());
    EXPECT_FALSE(h->picture());
    EXPECT_EQ(h->view()->numChildren(), 0);
    EXPECT_FALSE(h->view()->graphics().empty());
    EXPECT_DOUBLE_EQ(h->view()->graphics().bounds(false).x, 10) << "the visible page";
    h->setElementVO(std::make_shared<BackgroundHolderVO>("http://x/bg2.jpg", false));
    h->draw();
    EXPECT_TRUE(h->view()->graphics().empty()) << "cleared when loading starts";
    // One for the first picture and one for the colour. The second picture's collector is not
    // completed, so it adds nothing.
    EXPECT_EQ(drawn, 2);
}

TEST_F(BackgroundHolderTest, AMovableBackgroundTurnedBy2DegreesIsDrawnInATurningContainer) {
    // One angle on each side of the limit: at 0.5 degrees the picture stays a direct child of the
    // view, at 2 degrees it gets a parent of its own.
    for (double rotation : {0.5, 2.0}) {
        auto vo = std::make_shared<BackgroundMovableVO>("http://x/bg.jpg");
        vo->setX(-10);
        vo->setY(-10);
        vo->setWidth(420);
        vo->setHeight(320);
        vo->setRotation(rotation);
        auto page = framedPage();
        auto h = holderFor(vo, page);
        h->draw();
        factory->lastCollector()->complete(picture(840, 640));
        ASSERT_TRUE(h->picture());
        const bool turned = h->picture()->parent() != h->view().get();
        EXPECT_EQ(turned, rotation > 1) << rotation;
    }
}

TEST_F(BackgroundHolderTest, ARegionReachingAboveTheTurnedPictureLeavesThePictureWhereTheFramePutsIt) {
    // The frame turned by 6 degrees covers the page; the unturned bounds of
    // the page start 16.2 units above the frame's top, outside the picture.
    auto vo = std::make_shared<BackgroundMovableVO>("http://x/bg.jpg");
    vo->setX(-40);
    vo->setY(-30);
    vo->setWidth(480);
    vo->setHeight(360);
    vo->setRotation(6);
    auto h = holderFor(vo, page(0));
    h->draw();
    // The scale is 1600 / 480 = 3.33 pixels per unit. Seen from the frame, the page's bounds are
    // 300 cos 6 + 400 sin 6 = 340.2 units high, or 1134 pixels. The negative top is moved to 0
    // without taking the 16.2 units off the height.
    factory->lastCollector()->complete(picture(1600, 1200));
    ASSERT_TRUE(h->picture());
    const double sx = 1600.0 / 480;
    EXPECT_NEAR(h->picture()->y(), 0, 1e-9) << "the picture's first row at the frame's top";
    // The left edge may be off by up to one picture pixel, 1 / sx units, because the cut falls on
    // whole pixels.
    EXPECT_NEAR(h->picture()->x(), 42.9, 1 / sx);
    EXPECT_EQ(h->picture()->bitmapData()->height(), 1134) << "from the picture's top, the window's height kept";
}

TEST_F(BackgroundHolderTest, WhatIsNotAPictureFailsWithInvalidDataAndACollectionFailureWithLoadingHolder) {
    auto h = holderFor(std::make_shared<BackgroundHolderVO>("http://x/bg.jpg", false), framedPage());
    h->draw();
    // The load itself succeeds here but delivers a sprite, which is a different error from the
    // failed collection below.
    factory->lastCollector()->complete(std::make_shared<platform::Sprite>());
    h->draw();
    factory->lastCollector()->fail("no");
    EXPECT_EQ(errors, (std::vector<std::string>{"ERROR_INVALID_DATA", "ERROR_LOADING_HOLDER"}));
    ASSERT_TRUE(h->errorGraphic());
    EXPECT_EQ(h->errorGraphic()->width(), 420) << "over the whole display area";
    EXPECT_THROW(h->setElementVO(photoFrame(1)), std::invalid_argument);
}

TEST(BitmapDataUtil, CropClipsToThePictureAndKeepsItWhenTheChangeIsBelowTwoPixels) {
    auto source = pixels(1000, 800);
    platform::Rectangle rect(-10, 5, 500, 900);
    // The rectangle is changed in place to the area really cut. The negative x becomes 0 with the
    // width still 500, while the height shrinks to 800 - 5 = 795.
    auto cut = BitmapDataUtil::crop(source, rect);
    EXPECT_EQ(rect.x, 0);
    EXPECT_EQ(rect.height, 795);
    EXPECT_EQ(cut->width(), 500);
    EXPECT_EQ(cut->height(), 795);
    EXPECT_TRUE(source->disposed());
    auto other = pixels(1000, 800);
    // Only one pixel would go in each direction, so the same bitmap comes back and must not be
    // disposed.
    platform::Rectangle almost(1, 1, 999, 799);
    EXPECT_EQ(BitmapDataUtil::crop(other, almost), other);
    EXPECT_FALSE(other->disposed());
}

TEST(BitmapDataUtil, ScaleTable) {
    struct Row {
        double maxW, maxH;
        bool keep, up, same;
        int w, h;
    };
    // For a 1000 x 500 source: a 300 x 300 limit gives 300 x 150 with the proportion kept and 300
    // x 300 without it. A limit of 2000 does not enlarge when the last argument is false, and a
    // limit of 999 is too small a change to act on. Only a new result disposes the source.
    for (const Row& r : {Row{300, 300, true, true, false, 300, 150}, Row{300, 300, false, true, false, 300, 300},
                         Row{2000, 2000, true, false, true, 1000, 500}, Row{999, 500, true, true, true, 1000, 500}}) {
        auto source = pixels(1000, 500);
        auto result = BitmapDataUtil::scale(source, r.maxW, r.maxH, r.keep, r.up);
        EXPECT_EQ(result == source, r.same) << r.maxW;
        EXPECT_EQ(result->width(), r.w);
        EXPECT_EQ(result->height(), r.h);
        EXPECT_EQ(source->disposed(), !r.same);
    }
}

}  // namespace
