/*
 * Checks the graphics, buttons and line styles that the mobile assets library hands out. The
 * library comes from the binding fixture's factory, and advance() moves time on so that the
 * blinking can be read at chosen moments. Marks belong to the caller: the library counts them but
 * does not keep them alive.
 */
#include "mobile/module/design/view/AssetsLibraryMobile.h"

#include <gtest/gtest.h>

#include <cmath>

#include "mobile/module/design/DesignBindingFixture.h"

namespace {

using namespace design_binding_test;
using mobile::module::design::view::AssetsLibraryMobile;

class AssetsLibraryMobileTest : public DesignBindingTest {
protected:
    std::shared_ptr<AssetsLibraryMobile> library() { return factory()->assetsLibrary(); }
};

TEST_F(AssetsLibraryMobileTest, AHolderGraphicFillsItsRectangleAndCentresTheIconNeverGrowing) {
    auto big = library()->getDragAndDropGraphic(400, 300);
    ASSERT_EQ(big->numChildren(), 1);
    auto icon = big->getChildAt(0);
    EXPECT_EQ(icon->scaleX(), 1) << "a large holder shows the icon at its natural size";
    // The rendered view keeps its layout size as its natural size.
    EXPECT_NEAR(icon->x(), (400 - icon->width()) / 2, 1e-9);
    EXPECT_DOUBLE_EQ(big->graphics().bounds(false).width, 400);
    // The icon may take up 90 percent of the width: 0.9 * 10.2 is 9.18, which leaves 0.51 on
    // either side. Centring uses the exact width of 10.2, while the background is drawn 11 wide.
    auto narrow = library()->getImageFailedToLoadGraphic(10.2, 200);
    auto small = narrow->getChildAt(0);
    const double natural = small->width();
    EXPECT_NEAR(small->scaleX(), 0.9 * 10.2 / natural, 1e-9);
    EXPECT_NEAR(small->x(), (10.2 - small->scaleX() * natural) / 2, 1e-9);
    EXPECT_DOUBLE_EQ(narrow->graphics().bounds(false).width, 11) << "the width rounded up";
}

TEST_F(AssetsLibraryMobileTest, TheMarksBlinkUntilGivenBackAndChangeTheirLookByLevel) {
    auto lib = library();
    auto mark = lib->getLowResGraphic();
    EXPECT_FALSE(std::dynamic_pointer_cast<platform::DisplayObjectContainer>(mark)->mouseEnabled());
    EXPECT_EQ(lib->lowResGraphicCount(), 1u);
    // A mark is fully visible for 1000 ms, then fades out and back in for 250 ms each. At 1125 ms
    // it is halfway out, and the next step ends at 1510 ms, just after the 1500 ms cycle.
    advance(1000 + 125);
    EXPECT_LT(mark->alpha(), 1) << "fading out after a second";
    advance(125 + 250 + 10);
    EXPECT_NEAR(mark->alpha(), 1, 0.1) << "back in: one cycle is 1.5 s";
    lib->updateLowResGraphic(2, mark);
    // These 100 ms lie within the steady first second of the restarted cycle, so the value is
    // exactly 1.
    advance(100);
    EXPECT_EQ(mark->alpha(), 1) << "the blinking starts again";
    lib->updateLowResGraphic(1, mark);
    lib->cleanUpLowResGraphic(mark);
    // Giving a mark back twice, or giving back a sprite the library never made, must do no harm.
    lib->cleanUpLowResGraphic(mark);
    lib->cleanUpLowResGraphic(std::make_shared<platform::Sprite>());
    EXPECT_EQ(lib->lowResGraphicCount(), 0u);
    auto dropped = lib->getLowResGraphic();
    dropped.reset();
    EXPECT_EQ(lib->lowResGraphicCount(), 0u) << "the table does not keep a mark alive";
}

TEST_F(AssetsLibraryMobileTest, LineStylesComeFromTheStyleSheetAndAreNewEachTime) {
    auto lib = library();
    auto a = lib->getHighlightLineStyle();
    a.thickness = 99;
    auto b = lib->getHighlightLineStyle();
    EXPECT_NE(a.thickness, b.thickness) << "a changed style is the caller's own";
    EXPECT_EQ(b.thickness, 2);
    EXPECT_EQ(b.color, 0x4cb481);
    // The dash length is a physical size, so the expected value is worked out from the screen and
    // rounded to whole pixels.
    EXPECT_EQ(b.dashSize, static_cast<int32_t>(std::lround(util::system::DeviceScreen::mmToPixels(0.6))))
        << "0.6 mm at the phone's interface scale";
    auto card = lib->getStyleCardGuideLines();
    EXPECT_EQ(card.thickness, 1);
    EXPECT_EQ(card.color, 0xdcdcdc);
}

TEST_F(AssetsLibraryMobileTest, EditButtonsLookAlikeWhateverThePosition) {
    auto lib = library();
    auto left = lib->getEditPageButton("left");
    auto right = lib->getEditPageButton("right");
    EXPECT_NE(left, right);
    EXPECT_DOUBLE_EQ(left->width(), right->width());
    EXPECT_GT(left->width(), 0);
}

TEST_F(AssetsLibraryMobileTest, TheSelectionFrameIsDrawnFromItsStyleWithTheBorderScaled) {
    auto lib = library();
    auto frame = lib->getSelectionGraphic();
    EXPECT_EQ(frame->name(), "selectionGraphic");
    EXPECT_EQ(frame->filters().size(), 1u);
    // The frame is cut down to whole pixels, 102.7 to 102 and 52.9 to 52, unlike the holder
    // graphic, whose width is rounded up.
    lib->updateSelectionGraphic(*frame, 102.7, 52.9, 2);
    const auto bounds = frame->graphics().bounds(true);
    EXPECT_DOUBLE_EQ(bounds.width, 102);
    EXPECT_DOUBLE_EQ(bounds.height, 52);
}

}  // namespace
