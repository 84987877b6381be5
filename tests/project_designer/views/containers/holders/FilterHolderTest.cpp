/*
 * Checks the filter list of a holder by reading single pixels of what it shows. Each test puts a
 * bitmap in the element, draws, and then compares the shown bitmap with the source: the same
 * object means no filter touched the pixels, another one means a filtered copy owned by the
 * holder. The remaining tests cover the bookkeeping around it: replacing and removing filters, the
 * mark for a pending redraw, and the crop computed from the photo's placement.
 */
#include "project_designer/views/containers/holders/FilterHolder.h"

#include <gtest/gtest.h>

#include "project_designer/factories/PageFixtures.h"
#include "project_designer/views/containers/filters/AutoFitVO.h"
#include "project_designer/views/containers/filters/ColorFilterVO.h"
#include "project_designer/views/containers/filters/CropVO.h"
#include "project_designer/views/containers/filters/ImageFilterVO.h"
#include "project_designer/views/containers/filters/SharpnessVO.h"
#include "project_designer/views/containers/holders/BorderHolder.h"

namespace {

using namespace designer_test;
using namespace project_designer::views::containers;
using namespace project_designer::views::containers::filters;
using namespace project_designer::views::containers::holders;

class FilterHolderTest : public DesignerTest {
protected:
    // A holder showing a 4 x 4 picture of one colour.
    std::shared_ptr<BorderHolder> showing(uint32_t argb, const FilterList& list = {}) {
        auto vo = photoFrame(1, 0, 0, 100, 100, 400, 400);
        // Kept in the fixture so that tests can tell the source object from a copy with equal
        // pixels.
        source = pixels(4, 4, argb);
        vo->setImageData(source);
        for (const auto& f : list) vo->applyFilter(f);
        auto h = std::dynamic_pointer_cast<BorderHolder>(factory->createPageHolder(vo));
        h->draw();
        return h;
    }
    static uint32_t shownPixel(const BorderHolder& h) {
        // Pixel (1, 1) has neighbours on all sides in the 4 x 4 picture, so a 3 x 3 kernel does
        // not reach over the edge there.
        return std::dynamic_pointer_cast<platform::Bitmap>(h.shownGraphic())->bitmapData()->getPixel32(1, 1);
    }
    static int channel(uint32_t argb, int shift) { return static_cast<int>((argb >> shift) & 0xFF); }
    std::shared_ptr<platform::BitmapData> source;
};

// Neither filter changes pixels, so no copy is made. The holder must then not count the shown
// bitmap as its own, because it is the element's source.
TEST_F(FilterHolderTest, AutoFitAndCropAloneShowTheSourceItselfSmoothed) {
    auto h = showing(0xFFFF0000, {AutoFitVO::FILTER()});
    h->addCrop();
    auto shown = std::dynamic_pointer_cast<platform::Bitmap>(h->shownGraphic());
    EXPECT_EQ(shown->bitmapData(), source);
    EXPECT_TRUE(shown->smoothing());
    EXPECT_FALSE(h->ownsShownGraphic());
}

TEST_F(FilterHolderTest, ABrightnessOfZeroStillMakesACopy) {
    auto h = showing(0xFF204060, {std::make_shared<BrightnessVO>(0, 0, 0)});
    EXPECT_NE(std::dynamic_pointer_cast<platform::Bitmap>(h->shownGraphic())->bitmapData(), source);
    EXPECT_TRUE(h->ownsShownGraphic());
    EXPECT_EQ(shownPixel(*h), 0xFF204060u);
}

TEST_F(FilterHolderTest, TheEffectActsBeforeTheColourCorrectionsWhateverTheListOrder) {
    // Contrast first in the list, greyscale second: on the pixels greyscale
    // (71.4) comes first, then the contrast (2 x (71.4 - 128) + 128 = 14.8).
    auto h = showing(0xFFFF0000, {std::make_shared<ContrastVO>(1, 0, 0), ImageFilterVO::GREYSCALE()});
    // In the other order the contrast would leave pure red as it is, 255 and 0 being pushed past
    // the ends of the range, and greyscale would then give 71 instead of 15.
    const uint32_t p = shownPixel(*h);
    for (int shift : {16, 8, 0}) EXPECT_NEAR(channel(p, shift), 15, 1) << shift;
}

TEST_F(FilterHolderTest, ApplyingReplacesAFilterOfTheSameClassInPlace) {
    auto h = showing(0xFF808080, {ImageFilterVO::GREYSCALE(), std::make_shared<BrightnessVO>(10, 10, 10)});
    h->applyFilter(ImageFilterVO::SEPIA());
    auto newer = std::make_shared<BrightnessVO>(20, 20, 20);
    // A filter of a class already in the list takes the old one's position, so the list stays at
    // two entries and the order holds.
    h->applyFilter(newer);
    ASSERT_EQ(h->filters().size(), 2u);
    EXPECT_EQ(h->filters()[0], ImageFilterVO::SEPIA());
    EXPECT_EQ(h->filters()[1], newer);
    // A crop is refused here; the other tests add it through addCrop().
    EXPECT_THROW(h->applyFilter(std::make_shared<CropVO>()), std::invalid_argument);
    EXPECT_FALSE(h->removeFilter(FilterType::of<SharpnessVO>()));
    EXPECT_TRUE(h->removeFilter<ColorFilterVO>()) << "a subclass counts";
}

TEST_F(FilterHolderTest, WithoutRedrawTheListChangesButNothingNewShowsUntilTheNextFullRedraw) {
    auto h = showing(0xFF808080);
    const auto before = h->shownGraphic();
    // With false only the list and the mark change. The mark stays set until the full redraw
    // builds a new graphic and clears it.
    h->applyFilter(ImageFilterVO::SEPIA(), false);
    EXPECT_TRUE(h->bitmapFilterChange());
    EXPECT_EQ(h->shownGraphic(), before);
    h->redrawInternalGraphic();
    EXPECT_NE(h->shownGraphic(), before);
    EXPECT_FALSE(h->bitmapFilterChange());
}

TEST_F(FilterHolderTest, SharpnessKernelsAndTheDivisorThatRoundsToZero) {
    struct Row {
        double sharpness, centre, divisor;
    };
    // The kernel's centre is 10 - sharpness and the divisor 6 - sharpness, so the centre less 4
    // equals the divisor and a flat colour keeps its value. At 5 that is a centre of 5 and a
    // divisor of 1.
    for (const Row& r : {Row{0, 10, 6}, Row{2, 8, 4}, Row{5, 5, 1}, Row{-2, 12, 8}}) {
        SharpnessVO s(r.sharpness);
        EXPECT_EQ(s.kernel()[4], r.centre) << r.sharpness;
        EXPECT_EQ(s.divisor(), r.divisor) << r.sharpness;
    }
    // 6 would divide by 0: it shows as 5, and the stored value stays.
    auto stored = std::make_shared<SharpnessVO>(6);
    auto h = showing(0xFF808080, {stored});
    EXPECT_EQ(shownPixel(*h), 0xFF808080u) << "a flat picture stays flat, no edge picture";
    EXPECT_EQ(stored->sharpness, 6);
}

TEST_F(FilterHolderTest, TheCropIsTheFrameInThePhotosOwnPixels) {
    struct Row {
        double frameW, frameH, imgW, imgH, ix, iy, iw, ih, rotation, x, y, w, h;
    };
    // Both photos have 20 pixels per unit. In the first, the frame starts 25 units into the photo:
    // 25 x 20 = 500. In the second, the photo's x axis runs down the frame, so x is 15 x 20 = 300
    // and the width comes from the frame's height, 150 x 20 = 3000; y is (110 - 100) x 20 = 200.
    for (const Row& r : {Row{100, 100, 3000, 2000, -25, 0, 150, 100, 0, 500, 0, 2000, 2000},
                         Row{100, 150, 3600, 2400, 110, -15, 180, 120, 90, 300, 200, 3000, 2000}}) {
        auto vo = photoFrame(1, 0, 0, r.frameW, r.frameH, r.imgW, r.imgH);
        vo->updateInternalGraphic(GraphicVO(r.ix, r.iy, r.iw, r.ih, r.rotation));
        // The size of this bitmap plays no part, as the crop is measured in the photo's full pixel
        // size.
        vo->setImageData(pixels(10, 10));
        auto h = std::dynamic_pointer_cast<BorderHolder>(factory->createPageHolder(vo));
        h->draw();
        h->addCrop();
        auto crop = vo->getFilter<CropVO>();
        ASSERT_TRUE(crop);
        EXPECT_NEAR(crop->x, r.x, 1e-6);
        EXPECT_NEAR(crop->y, r.y, 1e-6);
        EXPECT_NEAR(crop->w, r.w, 1e-6);
        EXPECT_NEAR(crop->h, r.h, 1e-6);
    }
}

TEST_F(FilterHolderTest, TakingTheSameElementAgainSetsNoMarkButAnotherFilterListDoes) {
    auto h = showing(0xFF808080, {ImageFilterVO::SEPIA()});
    h->setElementVO(h->holderVO());
    EXPECT_FALSE(h->bitmapFilterChange());
    // This element has no filters while the one before had sepia, and the difference between the
    // lists sets the mark.
    h->setElementVO(photoFrame(2));
    EXPECT_TRUE(h->bitmapFilterChange());
    EXPECT_THROW(h->setElementVO(std::make_shared<BackgroundHolderVO>()), std::invalid_argument);
}

}  // namespace
