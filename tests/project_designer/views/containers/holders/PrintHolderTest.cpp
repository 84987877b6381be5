/*
 * Checks how a print holder fits a photo or a stored crop into the area of its view, and what it
 * reports when it cannot. A test builds an area, sets the print size, then calls drawImage or
 * setProject; both return the element shown, or null after an error event. The photo's load is
 * finished or failed by hand through the factory's last collector, and the inner holder's events
 * come out again from the print holder. The fixture gathers these events in shared lists and
 * counters, so a test that runs several cases has to reset them.
 */
#include "project_designer/views/containers/holders/PrintHolder.h"

#include <gtest/gtest.h>

#include <cmath>

#include "project_designer/events/DesignerErrorEvent.h"
#include "project_designer/factories/PageFixtures.h"
#include "project_designer/support/DesignTestSupport.h"
#include "project_designer/utils/XMLNode.h"
#include "project_designer/views/containers/display/AbstractSprite.h"

namespace {

using namespace designer_test;
using namespace project_designer::views::containers;
using namespace project_designer::views::containers::holders;
using project_designer::views::containers::display::AbstractSprite;

using design_test::photoSelection;

class PrintHolderTest : public DesignerTest {
protected:
    // The size of the view is the space the print may fill. Both subscriptions are kept in the
    // fixture, so they outlast this call, and areas made in the same test report into the same
    // errors and drawn.
    std::shared_ptr<PrintHolder> area(double w, double h) {
        auto view = std::make_shared<AbstractSprite>();
        view->setWidth(w);
        view->setHeight(h);
        auto print = factory->createPrintHolder(view);
        subs.push_back(print->subscribe("error", [this](platform::Event& e) {
            errors.push_back(static_cast<project_designer::events::DesignerErrorEvent&>(e).errorType());
        }));
        subs.push_back(print->subscribe("draw_complete", [this](platform::Event&) { ++drawn; }));
        return print;
    }
    std::vector<std::string> errors;
    int drawn = 0;
    std::vector<platform::Subscription> subs;
};

TEST_F(PrintHolderTest, ALandscapePhotoOnA102By152PrintIsTurnedAndCentred) {
    auto print = area(300, 400);
    print->setPrintSize(SizeVO(102, 152));
    print->setResolutionInfo(ResolutionInfo(180, 100, 75));
    // The photo is landscape, so the 102 by 152 print is turned to 152 by 102. Fitting it into 300
    // by 400 gives a factor of 300 / 152 = 1.974, hence a height of 102 * 1.974 = 201.316.
    auto vo = print->drawImage(*photoSelection(3000, 2000));
    ASSERT_TRUE(vo);
    EXPECT_DOUBLE_EQ(vo->width(), 300);
    EXPECT_NEAR(vo->height(), 201.316, 1e-3);
    EXPECT_TRUE(vo->loadThumbImage());
    auto holder = print->holder();
    // The height left over is shared equally above and below: (400 - 201.316) / 2 = 99.342.
    EXPECT_NEAR(holder->view()->y(), 99.342, 1e-3);
    // The low resolution describes the print as turned, 152 by 102, and not in the order passed to
    // setPrintSize.
    EXPECT_EQ(holder->lowResolution()->printWidth, 152);
    EXPECT_EQ(holder->lowResolution()->printHeight, 102);
    EXPECT_EQ(holder->lowResolution()->displayWidth, 300);
    factory->lastCollector()->complete(picture(300, 200));
    EXPECT_EQ(drawn, 1) << "the holder's draw_complete, again from the print holder";
}

TEST_F(PrintHolderTest, OrientationFollowsThePhotoItsRotationAndASquareCountsAsLandscape) {
    struct Row {
        int w, h;
        double rotation;
        bool landscape;
    };
    // A quarter turn in either direction swaps the photo's sides, so 3000 by 2000 at 90, -90, 270
    // or -270 counts as portrait, while 180 leaves it landscape.
    for (const Row& r : {Row{2000, 2000, 0, true}, Row{2000, 3000, 0, false}, Row{3000, 2000, 90, false},
                         Row{3000, 2000, -90, false}, Row{3000, 2000, 270, false}, Row{3000, 2000, -270, false},
                         Row{3000, 2000, 180, true}}) {
        auto frame = PrintHolder::getPrintSize(SizeVO(102, 152), SizeVO(1000, 1000), SizeVO(r.w, r.h), r.rotation);
        EXPECT_EQ(frame.width() > frame.height(), r.landscape) << r.w << "x" << r.h << " " << r.rotation;
    }
    // The crop is portrait while the photo is landscape, so the result tells which of the two
    // decides.
    const SizeVO crop(10, 20);
    auto byCrop = PrintHolder::getPrintSize(SizeVO(102, 152), SizeVO(1000, 1000), SizeVO(3000, 2000), 0, &crop);
    EXPECT_LT(byCrop.width(), byCrop.height()) << "the crop's shape, not the photo's";
}

TEST_F(PrintHolderTest, ASecondDrawReusesTheHolderAndCarriesItsBitmapsOver) {
    auto print = area(300, 400);
    print->setPrintSize(SizeVO(102, 152));
    print->drawImage(*photoSelection(3000, 2000));
    auto thumb = picture(300, 200);
    factory->lastCollector()->complete(thumb);
    auto holder = print->holder();
    print->setPrintSize(SizeVO(152, 203));
    auto second = print->drawImage(*photoSelection(3000, 2000));
    EXPECT_EQ(print->holder(), holder);
    EXPECT_EQ(second->imageDataThumb(), thumb->bitmapData());
    // The thumbnail already loaded is passed to the new element, so the second draw needs no
    // collector and completes at once, bringing drawn to 2.
    EXPECT_EQ(factory->collectors.size(), 1u) << "no second load";
    EXPECT_FALSE(thumb->bitmapData()->disposed());
    EXPECT_EQ(drawn, 2);
}

TEST_F(PrintHolderTest, InvalidPrintSizesAndAreasMakeNoHolder) {
    struct Row {
        double areaW, printW, printH;
        const char* error;
    };
    // The fourth row has both a zero area and a zero print width and expects the area error, which
    // fixes the order: the area is checked before the print size.
    for (const Row& r : {Row{300, 0, 152, "ERROR_INVALID_DATA"}, Row{300, NAN, 152, "ERROR_INVALID_DATA"},
                         Row{300, -102, 152, "ERROR_INVALID_DATA"}, Row{0, 0, 152, "ERROR_INVALID_AVAILABLE_SPACE_DATA"},
                         Row{NAN, 102, 152, "ERROR_INVALID_AVAILABLE_SPACE_DATA"}}) {
        // The list belongs to the fixture and would otherwise still hold the errors of the
        // previous row.
        errors.clear();
        auto print = area(r.areaW, 400);
        print->setPrintSize(SizeVO(r.printW, r.printH));
        EXPECT_FALSE(print->drawImage(*photoSelection(3000, 2000)));
        EXPECT_FALSE(print->setProject(photoFrame(3)));
        // One entry comes from drawImage and one from setProject: both entry points make the same
        // checks.
        EXPECT_EQ(errors, (std::vector<std::string>{r.error, r.error})) << r.printW;
        EXPECT_FALSE(print->holder());
    }
}

TEST_F(PrintHolderTest, AStoredCropIsRescaledToTheAreaKeepingItsOwnProportions) {
    auto print = area(300, 400);
    print->setPrintSize(SizeVO(102, 152));
    // 68.447 is 102 * 102 / 152, the height of a turned 102 by 152 print that has been scaled to a
    // width of 102.
    auto stored = photoFrame(3, 0, 0, 102, 68.447, 3000, 2000);
    auto shown = print->setProject(stored);
    // The stored element is rescaled in place and returned, not copied, so the caller's object
    // changes size.
    ASSERT_EQ(shown, stored);
    EXPECT_DOUBLE_EQ(shown->width(), 300);
    EXPECT_NEAR(shown->height(), 68.447 * 300 / 102, 1e-9);
    EXPECT_TRUE(shown->loadThumbImage());
    auto zero = photoFrame(3, 0, 0, 102, 68, 3000, 2000);
    zero->setWidth(0);
    EXPECT_FALSE(print->setProject(zero));
    EXPECT_EQ(errors, (std::vector<std::string>{"ERROR_INVALID_DATA"}));
}

TEST_F(PrintHolderTest, AStoredCropThatFailsAfterRescalingIsLeftAsItWas) {
    auto print = area(300, 400);
    print->setPrintSize(SizeVO(102, 152));
    auto stored = photoFrame(3, 0, 0, 102, 68.447, 3000, 2000);
    stored->setInternalX(-10);
    stored->setInternalHeight(0);  // a damaged crop: nothing of the photo inside
    // setProject works on the stored object itself, so a copy taken beforehand is needed to show
    // that a failure left every compared value alone.
    const auto before = stored->cloneHolder();
    EXPECT_FALSE(print->setProject(stored));
    EXPECT_EQ(errors, (std::vector<std::string>{"ERROR_INVALID_DATA"}));
    EXPECT_FALSE(print->holder());
    EXPECT_EQ(stored->width(), before->width());
    EXPECT_EQ(stored->height(), before->height());
    EXPECT_EQ(stored->internalX(), before->internalX());
    EXPECT_EQ(stored->internalWidth(), before->internalWidth());
    EXPECT_EQ(stored->loadThumbImage(), before->loadThumbImage());
    // The same crop mended is rescaled in place as before.
    stored->setInternalHeight(68.447);
    ASSERT_EQ(print->setProject(stored), stored);
    EXPECT_DOUBLE_EQ(stored->width(), 300);
    // The crop's offset grows by the same factor as the frame, 300 / 102 = 2.941, so -10 becomes
    // about -29.41.
    EXPECT_NEAR(stored->internalX(), -10 * 300 / 102.0, 1e-9);
}

TEST_F(PrintHolderTest, NothingToCacheBeforeADrawAndTheShownThumbnailAfter) {
    auto print = area(300, 400);
    EXPECT_FALSE(print->getBitmapDataForCaching());
    EXPECT_FALSE(print->getHolderVO());
    print->setPrintSize(SizeVO(102, 152));
    print->drawImage(*photoSelection(3000, 2000));
    auto thumb = picture(300, 200);
    factory->lastCollector()->complete(thumb);
    // The bitmap is fetched while the holder still exists. It must survive the cleanUp that
    // follows, because whoever caches it goes on using it.
    EXPECT_EQ(print->getBitmapDataForCaching(), thumb->bitmapData());
    print->cleanUp();
    EXPECT_FALSE(thumb->bitmapData()->disposed()) << "handed over for caching";
    EXPECT_FALSE(print->holder());
    EXPECT_EQ(print->view()->numChildren(), 0);
}

TEST_F(PrintHolderTest, TheHoldersErrorIsForwardedWithItsKind) {
    auto print = area(300, 400);
    print->setPrintSize(SizeVO(102, 152));
    print->drawImage(*photoSelection(3000, 2000));
    factory->lastCollector()->fail("gone");
    EXPECT_EQ(errors, (std::vector<std::string>{"ERROR_LOADING_HOLDER"}));
}

}  // namespace
