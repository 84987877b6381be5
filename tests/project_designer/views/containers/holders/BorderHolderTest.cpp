/*
 * Exercises a photo frame from both ends: moving and zooming the photo inside it, and loading,
 * replacing and releasing the photo's pixels. Placement tests start from a bitmap already carried
 * by the element, so draw() shows it without a collector, and then compare the stored rectangle
 * and the number of position events. Loading tests start from an element without a bitmap and
 * answer the collector by hand. Much of the second group is about ownership, that is, which
 * bitmaps cleanUp() disposes and which it must leave alone.
 */
#include "project_designer/views/containers/holders/BorderHolder.h"

#include <gtest/gtest.h>

#include "project_designer/events/DesignerErrorEvent.h"
#include "project_designer/events/HolderEvent.h"
#include "project_designer/events/UtilEvent.h"
#include "project_designer/factories/PageFixtures.h"
#include "project_designer/views/containers/filters/AutoFitVO.h"
#include "project_designer/views/containers/filters/ColorFilterVO.h"

namespace {

using namespace designer_test;
using namespace project_designer::views::containers;
using namespace project_designer::views::containers::holders;
using project_designer::events::HolderEvent;

class BorderHolderTest : public DesignerTest {
protected:
    // A holder of a 100 x 100 frame showing a photo placed at (ix, iy), iw x ih.
    std::shared_ptr<BorderHolder> shown(double imgW, double imgH, double ix, double iy, double iw, double ih,
                                        double rotation = 0, double frameW = 100, double frameH = 100) {
        // imgW and imgH are the photo's full pixel size, while the bitmap handed over has a tenth
        // of it on each side. Limits and proportions can thus be tested with large photos and
        // small bitmaps.
        auto vo = photoFrame(1, 0, 0, frameW, frameH, imgW, imgH);
        vo->updateInternalGraphic(GraphicVO(ix, iy, iw, ih, rotation));
        vo->setImageData(pixels(static_cast<int>(imgW / 10), static_cast<int>(imgH / 10)));
        auto holder = std::dynamic_pointer_cast<BorderHolder>(factory->createPageHolder(vo));
        holder->draw();
        // Reset and subscribed only after draw(), so the count covers the test's own moves and
        // zooms. The handler also checks that a position event carries no previous element.
        positionChanges = 0;
        subs.push_back(holder->subscribe(HolderEvent::POSITION_CHANGE, [this](platform::Event& e) {
            ++positionChanges;
            EXPECT_FALSE(static_cast<HolderEvent&>(e).previousVO());
        }));
        return holder;
    }
    static GraphicVO placement(const BorderHolder& h) { return h.getInternalGraphic(); }

    int positionChanges = 0;
    std::vector<platform::Subscription> subs;
};

void expectPlacement(const GraphicVO& g, double x, double y, double w, double h) {
    EXPECT_NEAR(g.x, x, 1e-9);
    EXPECT_NEAR(g.y, y, 1e-9);
    EXPECT_NEAR(g.width, w, 1e-9);
    EXPECT_NEAR(g.height, h, 1e-9);
}

// The photo's centre is (-25 + 75, 0 + 50) = (50, 50). Adding 30 to the width gives 180 x 120, and
// the same centre puts the corner at (-40, -10). A zoom of -3 from 150 x 100 would give 147 x 98,
// lower than the frame's 100, so it returns false, changes nothing and sends no event.
TEST_F(BorderHolderTest, ZoomKeepsTheCentreAndRefusesToUncoverTheFrame) {
    auto h = shown(3000, 2000, -25, 0, 150, 100);
    EXPECT_TRUE(h->internalZoom(30));
    expectPlacement(placement(*h), -40, -10, 180, 120);
    EXPECT_TRUE(h->internalZoom(-30));
    expectPlacement(placement(*h), -25, 0, 150, 100);
    EXPECT_FALSE(h->internalZoom(-3));
    expectPlacement(placement(*h), -25, 0, 150, 100);
    EXPECT_EQ(positionChanges, 2);
    EXPECT_TRUE(factory->log->contains("verbose", "isValid() minimum size exceeded , internalRotation=0"));
}

// The zoom step goes to the longer side and the shorter one follows in proportion: 30 on a 2000 x
// 3000 photo adds 30 to the height and 30 x 2000 / 3000 = 20 to the width. A square photo gets the
// full step on both sides.
TEST_F(BorderHolderTest, ZoomGrowsTheSidesInThePhotosProportion) {
    struct Row {
        double imgW, imgH, dw, dh;
    };
    for (const Row& r : {Row{2000, 3000, 20, 30}, Row{3000, 2000, 30, 20}, Row{2000, 2000, 30, 30}}) {
        SCOPED_TRACE(r.imgW);
        const double iw = r.imgW / 20, ih = r.imgH / 20;
        auto h = shown(r.imgW, r.imgH, (100 - iw) / 2, (100 - ih) / 2, iw, ih);
        ASSERT_TRUE(h->internalZoom(30));
        EXPECT_NEAR(placement(*h).width - iw, r.dw, 1e-9);
        EXPECT_NEAR(placement(*h).height - ih, r.dh, 1e-9);
    }
}

TEST_F(BorderHolderTest, TheAreaLimitRefuses2048By1536AndAccepts2040By1530) {
    auto h = shown(4000, 3000, -950, -700, 2000, 1500);
    // 2048 x 1536 is 3145728 square units and is refused, 2040 x 1530 is 3121200 and passes. The
    // refused zoom leaves the width at 2000, otherwise the next step of 40 would not end at 2040.
    EXPECT_FALSE(h->internalZoom(48));
    EXPECT_TRUE(factory->log->contains("verbose", "isValid() maximum size exceeded"));
    EXPECT_TRUE(h->internalZoom(40));
    EXPECT_NEAR(placement(*h).width, 2040, 1e-9);
}

TEST_F(BorderHolderTest, APanStopsAtTheFramesEdgeAndAPanThatMovesNothingIsRefused) {
    auto h = shown(4000, 3000, -50, -25, 200, 150);
    // The photo would move from -50 to 10 and open a gap on the left, so it stops at 0. It still
    // moved by 50, which counts as success; the second pan has nowhere to go, returns false and
    // sends no event.
    EXPECT_TRUE(h->internalMoveXY(60, 0));
    EXPECT_NEAR(placement(*h).x, 0, 1e-9);
    EXPECT_FALSE(h->internalMoveXY(10, 0));
    EXPECT_EQ(positionChanges, 1);
}

TEST_F(BorderHolderTest, ATurnedPhotoStopsWhereItsRightEdgeMeetsTheFrame) {
    // Turned by 90 degrees about its corner, the 180 x 120 photo covers x from -10 to 110, so the
    // stored x is its right edge. A pan of -20 would bring that edge to 90, inside the 100 wide
    // frame, and is cut short at 100.
    auto h = shown(3600, 2400, 110, -15, 180, 120, 90, 100, 150);
    EXPECT_TRUE(h->internalMoveXY(-20, 0));
    EXPECT_NEAR(placement(*h).x, 100, 1e-9);
    EXPECT_NEAR(placement(*h).y, -15, 1e-9);
}

TEST_F(BorderHolderTest, AFittedPhotoEndsFlushWithTheBottomEdgeAfterAPan) {
    auto h = shown(2000, 1000, 0, 25, 100, 50);
    // Passing false adds the filter without redrawing. The photo fills the width but only half the
    // height, so the pan leaves x at 0 and sets y to 100 - 50 = 50. That change of y is why the
    // pan returns true although the sideways step had no effect.
    h->applyFilter(filters::AutoFitVO::FILTER(), false);
    EXPECT_TRUE(h->internalMoveXY(1, 0));
    expectPlacement(placement(*h), 0, 50, 100, 50);
}

TEST_F(BorderHolderTest, APanMovesOnlyTheBitmapAndAZoomScalesIt) {
    auto h = shown(3000, 2000, -25, 0, 150, 100);
    auto bitmap = std::dynamic_pointer_cast<platform::Bitmap>(h->shownGraphic());
    // The bitmap is 300 pixels wide for a photo shown 150 units wide. Cutting off what sticks out
    // of the frame is left to the container's scrollRect, so a pan only has to change the bitmap's
    // x.
    EXPECT_DOUBLE_EQ(bitmap->scaleX(), 150.0 / 300);
    EXPECT_EQ(h->graphicContainer()->scrollRect()->width, 100);
    ASSERT_TRUE(h->internalMoveXY(10, 0));
    EXPECT_DOUBLE_EQ(bitmap->x(), -15);
    ASSERT_TRUE(h->internalZoom(30));
    EXPECT_DOUBLE_EQ(bitmap->scaleX(), 180.0 / 300);
    EXPECT_EQ(h->shownGraphic(), bitmap) << "no new picture for a move or a zoom";
}

TEST_F(BorderHolderTest, AnEditedPlacementIsScaledToTheFrame) {
    auto h = shown(3000, 2000, -25, 0, 150, 100);
    // The placement was made for a 200 x 150 frame and this one is 100 wide, so all four values
    // are multiplied by 100 / 200 = 0.5. The ratio of the heights, 100 / 150, is not used. Setting
    // a placement this way sends no position event.
    GraphicVO g(-20, -10, 300, 200);
    const SizeVO reference(200, 150);
    h->updateInternalGraphic(g, &reference);
    expectPlacement(placement(*h), -10, -5, 150, 100);
    EXPECT_EQ(positionChanges, 0);
}

TEST_F(BorderHolderTest, ACentredFrameTakesTheOrientationOfTheReference) {
    auto vo = photoFrame(1, 0, 0, 200, 150, 3000, 2000);
    auto h = std::dynamic_pointer_cast<BorderHolder>(factory->createPageHolder(vo));
    h->enableViewCentering(SizeVO(300, 300));
    h->draw();
    GraphicVO g(0, 0, 100, 120);
    const SizeVO reference(150, 200);
    // The upright reference turns the 200 x 150 frame into 150 x 200, which fits the 300 x 300
    // area at a scale of 1.5 as 225 x 300. Centring leaves (300 - 225) / 2 = 37.5 on the left. The
    // photo's width follows the frame: 100 x 225 / 150 = 150.
    h->updateInternalGraphic(g, &reference);
    EXPECT_DOUBLE_EQ(h->holderWidth(), 225);
    EXPECT_DOUBLE_EQ(h->holderHeight(), 300);
    EXPECT_DOUBLE_EQ(h->view()->x(), 37.5);
    EXPECT_DOUBLE_EQ(h->view()->y(), 0);
    EXPECT_DOUBLE_EQ(placement(*h).width, 150);
}

TEST_F(BorderHolderTest, AnEmptyFrameShowsThePlaceholderAndIsNoValidGraphic) {
    auto h = std::dynamic_pointer_cast<BorderHolder>(factory->createPageHolder(photoFrame(0)));
    h->setValidationParameters(200, 150, 400);
    h->setResolutionInfo(ResolutionInfo(180, 100, 75));
    int complete = 0;
    // Subscribed before draw(), because with nothing to load the drawing finishes inside that
    // call.
    auto sub = h->subscribe(project_designer::events::UtilEvent::DRAW_COMPLETE, [&](platform::Event&) { ++complete; });
    h->draw();
    EXPECT_EQ(complete, 1);
    EXPECT_EQ(h->creationState(), "loaded");
    EXPECT_EQ(h->shownGraphic()->name(), "placeholder");
    EXPECT_FALSE(h->isGraphicValid());
    EXPECT_FALSE(h->hasImageAsContent());
    EXPECT_EQ(h->lowResolution()->level(), 0);
    EXPECT_TRUE(factory->collectors.empty());
}

TEST_F(BorderHolderTest, AfterAFailureDrawClearsTheFlagAndLoadsAgain) {
    auto h = std::dynamic_pointer_cast<BorderHolder>(factory->createPageHolder(photoFrame(1)));
    h->draw();
    // Failing sets a flag on the element itself, and the holder then reports no image. The next
    // draw() has to clear that flag and ask for a second collector, or the frame would stay
    // failed.
    factory->lastCollector()->fail("no");
    EXPECT_TRUE(h->holderVO()->imageFailToLoad());
    EXPECT_FALSE(h->hasImageAsContent());
    h->draw();
    EXPECT_FALSE(h->holderVO()->imageFailToLoad());
    EXPECT_EQ(factory->collectors.size(), 2u);
}

TEST_F(BorderHolderTest, ALoadedPhotoIsKeptInTheElementAndCleanUpTakesItOutAndDisposesIt) {
    auto h = std::dynamic_pointer_cast<BorderHolder>(factory->createPageHolder(photoFrame(1)));
    h->draw();
    EXPECT_EQ(h->creationState(), "loading");
    auto photo = picture(300, 200);
    factory->lastCollector()->complete(photo);
    EXPECT_EQ(h->imageData(), photo->bitmapData());
    EXPECT_TRUE(h->ownsSourceGraphic());
    // Fetched before the clean-up so that the element can be examined afterwards. Its bitmap has
    // to be removed together with the disposal; otherwise the next draw() would find disposed
    // pixels instead of loading.
    auto vo = h->holderVO();
    h->cleanUp();
    EXPECT_EQ(h->creationState(), "unloaded");
    EXPECT_FALSE(vo->imageData());
    EXPECT_TRUE(photo->bitmapData()->disposed());
    h->draw();
    EXPECT_EQ(factory->collectors.size(), 2u) << "loads again: the clean-up took the bitmaps out";
}

TEST_F(BorderHolderTest, ABitmapTheElementCarriesIsShownWithoutBeingOwned) {
    auto vo = photoFrame(1);
    auto carried = pixels(300, 200);
    // Pixels that came with the element belong to whoever put them there, so cleanUp() must not
    // dispose them. Compare the loaded photo in the test above.
    vo->setImageData(carried);
    auto h = std::dynamic_pointer_cast<BorderHolder>(factory->createPageHolder(vo));
    h->draw();
    EXPECT_TRUE(factory->collectors.empty());
    EXPECT_FALSE(h->ownsSourceGraphic());
    h->cleanUp();
    EXPECT_FALSE(carried->disposed());
}

TEST_F(BorderHolderTest, AThumbnailHolderWithOnlyTheFullImageLoadsItsThumbnail) {
    auto vo = photoFrame(1);
    // The full image does not stand in for a missing thumbnail: one collector is still created,
    // and its result is stored as the thumbnail.
    vo->setImageData(pixels(300, 200));
    vo->setLoadThumbImage(true);
    auto h = std::dynamic_pointer_cast<BorderHolder>(factory->createPageHolder(vo));
    h->draw();
    ASSERT_EQ(factory->collectors.size(), 1u);
    auto thumb = picture(60, 40);
    factory->lastCollector()->complete(thumb);
    EXPECT_EQ(vo->imageDataThumb(), thumb->bitmapData());
    // Resigning hands the pixels over, so the clean-up that follows must skip them.
    auto resigned = h->resignImageBitmapData();
    EXPECT_EQ(resigned, thumb->bitmapData());
    h->cleanUp();
    EXPECT_FALSE(resigned->disposed()) << "resigned pixels belong to the caller";
}

TEST_F(BorderHolderTest, ACollectionWithoutAPictureShowsTheFailureAndReportsInvalidData) {
    auto h = std::dynamic_pointer_cast<BorderHolder>(factory->createPageHolder(photoFrame(1)));
    std::vector<std::string> errors;
    auto sub = h->subscribe("error", [&](platform::Event& e) {
        errors.push_back(static_cast<project_designer::events::DesignerErrorEvent&>(e).errorType());
    });
    h->draw();
    factory->lastCollector()->complete(std::make_shared<platform::Sprite>());
    EXPECT_EQ(errors, (std::vector<std::string>{"ERROR_INVALID_DATA"}));
    EXPECT_TRUE(h->holderVO()->imageFailToLoad());
}

TEST_F(BorderHolderTest, AFullPageHolderSelectsTheVisiblePage) {
    auto data = page(0, {}, 500, 400);
    data->setDisplayX(-10);
    data->setDisplayY(-10);
    auto h = std::dynamic_pointer_cast<BorderHolder>(
        factory->createPageHolder(photoFrame(0, 0, 0, 520, 420, 3000, 2000, true)));
    // The page starts 10 units inside the 520 x 420 frame and is 500 x 400, so the selection
    // outlines the page and not the wider frame around it.
    h->setPageData(data);
    h->draw();
    h->setSelected(true);
    EXPECT_EQ(h->selectionGraphic()->x(), 10);
    EXPECT_EQ(h->selectionGraphic()->y(), 10);
    EXPECT_EQ(factory->library->lastSelection.width, 500);
    EXPECT_EQ(factory->library->lastSelection.height, 400);
}

TEST_F(BorderHolderTest, ANewElementKeepsTheFrameAndIsAnnouncedWithThePreviousOne) {
    auto h = shown(3000, 2000, -25, 0, 150, 100);
    auto previous = h->holderVO();
    previous->setId(7);
    previous->setDepth(3);
    std::vector<std::string> order;
    project_designer::model::IElementVOPtr announced;
    auto s1 = h->subscribe(HolderEvent::CHANGE, [&](platform::Event& e) {
        order.push_back("holderChange");
        announced = static_cast<HolderEvent&>(e).previousVO();
    });
    auto incoming = photoFrame(9, 50, 50, 30, 30, 2000, 3000);
    // The incoming element takes over id, depth, position and size from the one it replaces, so
    // its own 50, 50, 30 and 30 are lost and the photo is fitted to the existing frame. The change
    // event is sent while the new photo is still loading and carries the old element.
    h->updateImageByHolder(incoming);
    EXPECT_EQ(announced, previous);
    EXPECT_EQ(h->holderVO(), incoming);
    EXPECT_EQ(incoming->id(), 7);
    EXPECT_EQ(incoming->depth(), 3);
    EXPECT_EQ(incoming->x(), 0);
    EXPECT_EQ(incoming->width(), 100);
    EXPECT_EQ(h->creationState(), "loading") << "drawn first, still loading its photo";
    EXPECT_EQ(order, (std::vector<std::string>{"holderChange"}));
}

TEST_F(BorderHolderTest, TheRotateButtonHasNoEffect) {
    auto h = shown(3000, 2000, -25, 0, 150, 100);
    // A copy by value, so a later change inside the holder would show up in the comparison.
    const auto before = placement(*h);
    h->applyInternalRotation(90, nullptr);
    expectPlacement(placement(*h), before.x, before.y, before.width, before.height);
    EXPECT_EQ(positionChanges, 0);
}

}  // namespace
