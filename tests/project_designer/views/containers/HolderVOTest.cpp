/*
 * Exercises a photo holder: a frame in display units with a photo placed inside it by an offset,
 * size and rotation of its own, plus a list of filters. The helpers build frames, selections and
 * XML text; a typical test then copies a selection into a frame, runs the layout and compares the
 * inner placement with hand-worked numbers. Frame size, photo pixel size and filters must be set
 * before layoutInternalHolder(), because the placement is derived from them. Other tests cover the
 * XML round trip, cropping, carrying a framing over to another frame, cloning and rescaling.
 */
#include "project_designer/views/containers/HolderVO.h"

#include <pugixml.hpp>
#include <gtest/gtest.h>

#include "project_designer/support/DesignTestSupport.h"

#include "platform/display/Bitmap.h"
#include "project_designer/utils/HolderUtils.h"
#include "project_designer/utils/XMLUtil.h"
#include "project_designer/views/containers/SelectionVO.h"
#include "project_designer/views/containers/filters/AutoFitVO.h"
#include "project_designer/views/containers/filters/ColorFilterVO.h"
#include "project_designer/views/containers/filters/CropVO.h"
#include "project_designer/views/containers/filters/ImageFilterVO.h"

using namespace project_designer::views::containers;
using namespace project_designer::views::containers::filters;
using project_designer::utils::HolderUtils;
using project_designer::utils::XMLUtil;

namespace {

constexpr double kTol = 1e-9;

// An opaque bitmap handle: the holder only passes it on, never draws it.
std::shared_ptr<platform::BitmapData> fakeBitmap() {
    // The returned pointer shares ownership of one static int but is typed as bitmap data, so it
    // must never be dereferenced. Each call yields the same address, so two fakes compare equal
    // and only null against non-null tells anything.
    static auto owner = std::make_shared<int>(0);
    return std::shared_ptr<platform::BitmapData>(owner, reinterpret_cast<platform::BitmapData*>(owner.get()));
}

HolderVOPtr holderWithFrame(double w, double h, bool fullPage = false) {
    auto holder = std::make_shared<HolderVO>(fullPage);
    holder->setWidth(w);
    holder->setHeight(h);
    return holder;
}

SelectionVOPtr selection(int id, int w, int h, double rotation = 0) {
    // The third argument makes the pixel size mandatory for validation, which is why both
    // dimensions are filled in straight away.
    auto file = std::make_shared<GraphicFileVO>(id, "path", true);
    file->setGraphicWidth(w);
    file->setGraphicHeight(h);
    auto s = std::make_shared<SelectionVO>(file);
    s->setRotation(rotation);
    return s;
}

std::string xmlOf(const HolderVO& holder, double scale = 1, bool preventFullPage = false) {
    return design_test::writtenBothWays([&](auto node) {
        preventFullPage ? holder.getXMLPreventingFullPageTag(node, scale) : holder.getDataXML(node, scale);
    });
}

HolderVOPtr readHolder(const std::string& text) {
    auto doc = XMLUtil::parse(text);
    // The parsed document has to outlive restoreFromXML(), since a pugixml node is only a handle
    // into it. The holder returned starts from defaults, so whatever the text leaves out shows how
    // reading treats missing values.
    auto holder = std::make_shared<HolderVO>();
    holder->restoreFromXML(doc->document_element());
    return holder;
}

void expectPlacement(const HolderVO& h, double x, double y, double w, double ht, double tol = kTol) {
    EXPECT_NEAR(h.internalX(), x, tol);
    EXPECT_NEAR(h.internalY(), y, tol);
    EXPECT_NEAR(h.internalWidth(), w, tol);
    EXPECT_NEAR(h.internalHeight(), ht, tol);
}

}  // namespace

TEST(HolderVO, NewHolderIsEmpty) {
    HolderVO holder;
    EXPECT_TRUE(holder.isEmpty());
    EXPECT_EQ(holder.type(), "images");
    EXPECT_EQ(holder.width(), -1);
    EXPECT_EQ(holder.height(), -1);
    EXPECT_EQ(holder.imageWidth(), -1);
    EXPECT_EQ(holder.imageHeight(), -1);
    EXPECT_EQ(holder.depth(), -1);
    EXPECT_EQ(HolderVO(true).type(), "fullPageimages");
}

TEST(HolderVO, GoldenXMLWrittenAtScale) {
    HolderVO holder;
    holder.setId(3);
    holder.setDepth(2);
    holder.setX(10);
    holder.setY(5);
    holder.setWidth(50);
    holder.setHeight(40);
    holder.setRotation(30);
    holder.setImageID(7);
    holder.setImageWidth(4000);
    holder.setImageHeight(3000);
    // The order is x, y, width, height, rotation. The photo's rotation is separate from the
    // frame's 30 degrees set above and from the start-up rotation set next; the XML has a field
    // for each of the three.
    holder.updateInternalGraphic({-5, -2.5, 80, 60, 90});
    holder.setStartUpRotation(90);
    // Scale 2 doubles the frame and the inner placement, such as y 5 to 10 and inside_y -2.5 to
    // -5. Ids, rotations and the photo's own 4000 x 3000 pixels are written unscaled.
    EXPECT_EQ(xmlOf(holder, 2),
              "<holder id=\"3\" depth=\"2\"><x>20</x><y>10</y><width>100</width><height>80</height>"
              "<rotation>30</rotation><data><border_index>-1</border_index><thumb_path>path</thumb_path>"
              "<copy_path>path</copy_path><local_image_id>7</local_image_id><type>images</type>"
              "<height>3000</height><width>4000</width><inside_x>-10</inside_x><inside_y>-5</inside_y>"
              "<inside_width>160</inside_width><inside_height>120</inside_height>"
              "<inside_rotation>90</inside_rotation><startUpRotation>90</startUpRotation></data></holder>");

    // Filters are written after the data element in the order they were applied, crop first and
    // sepia second.
    holder.applyFilter(std::make_shared<CropVO>(1, 2, 3, 4));
    holder.applyFilter(ImageFilterVO::SEPIA());
    const std::string withFilters = xmlOf(holder, 1);
    EXPECT_NE(withFilters.find("</data><filters><filter type=\"crop\"><value name=\"x\">1</value>"),
              std::string::npos);
    EXPECT_NE(withFilters.find("<filter type=\"sepia\"><value name=\"on\">true</value></filter></filters></holder>"),
              std::string::npos);
}

TEST(HolderVO, RoundTripKeepsEveryStoredValue) {
    HolderVO holder;
    holder.setId(12);
    holder.setDepth(0);
    holder.setX(0.1);
    holder.setY(1e-3);
    holder.setWidth(123.456);
    holder.setHeight(77);
    holder.setRotation(-12.5);
    holder.setImageID(99);
    holder.setImageWidth(1234);
    holder.setImageHeight(987);
    // A third has no finite decimal form, so the exact comparison of internalY() below holds only
    // if the writer emits enough digits to restore the same double.
    holder.updateInternalGraphic({-3.25, -1.0 / 3, 130, 104, 270});
    holder.setStartUpRotation(270);
    holder.applyFilter(std::make_shared<BrightnessVO>(10, 10, 10));
    auto back = readHolder(xmlOf(holder));
    EXPECT_EQ(xmlOf(*back), xmlOf(holder));
    EXPECT_EQ(back->id(), 12);
    EXPECT_EQ(back->internalY(), -1.0 / 3);
    ASSERT_EQ(back->filters().size(), 1u);
    EXPECT_TRUE(back->hasFilter<BrightnessVO>());
    EXPECT_FALSE(back->isFullPage());
}

TEST(HolderVO, FullPageNamesAndFlag) {
    HolderVO full(true);
    full.setWidth(10);
    full.setHeight(10);
    const std::string xml = xmlOf(full);
    // Finding the text at position 0 makes this a prefix check. The full-page state travels in the
    // element name here, because the type inside is still written as plain images; the preventing
    // variant moves it to an isFullPage attribute instead.
    EXPECT_EQ(xml.rfind("<full_image id=\"0\" depth=\"-1\">", 0), 0u);
    EXPECT_NE(xml.find("<type>images</type>"), std::string::npos);
    EXPECT_TRUE(readHolder(xml)->isFullPage());

    const std::string prevented = xmlOf(full, 1, true);
    EXPECT_EQ(prevented.rfind("<holder id=\"0\" depth=\"-1\" isFullPage=\"true\">", 0), 0u);
    EXPECT_TRUE(readHolder(prevented)->isFullPage());
    // An ordinary holder is written the same either way.
    HolderVO plain;
    EXPECT_EQ(xmlOf(plain, 1, true), xmlOf(plain, 1, false));

    // Reading never clears the flag.
    auto doc = XMLUtil::parse("<holder><data/></holder>");
    HolderVO stays(true);
    stays.restoreFromXML(doc->document_element());
    EXPECT_TRUE(stays.isFullPage());
}

TEST(HolderVO, LenientReading) {
    // Bad input does not throw: abc reads as 0 and the spaces around 20 are skipped. With no data
    // element the image id and pixel sizes become 0, replacing the -1 sizes of a new holder.
    auto holder = readHolder("<holder><x>abc</x><width> 20 </width></holder>");
    EXPECT_EQ(holder->imageID(), 0);
    EXPECT_TRUE(holder->isEmpty());
    EXPECT_EQ(holder->imageWidth(), 0);
    EXPECT_EQ(holder->imageHeight(), 0);
    EXPECT_EQ(holder->x(), 0);
    EXPECT_EQ(holder->width(), 20);
    // id and depth keep their values when the attributes are absent.
    EXPECT_EQ(holder->depth(), -1);
    // Unknown filter types are dropped.
    auto filtered = readHolder(
        "<holder><data><local_image_id>4.9</local_image_id></data><filters><filter type=\"blur\"/>"
        "<filter type=\"auto-fit\"/></filters></holder>");
    // The fraction is cut off, not rounded: 4.9 gives 4.
    EXPECT_EQ(filtered->imageID(), 4);
    ASSERT_EQ(filtered->filters().size(), 1u);
    // Shared pointers compare by address, so reading must yield the one shared auto-fit object and
    // not an equal copy.
    EXPECT_EQ(filtered->filters()[0], AutoFitVO::FILTER());
}

TEST(HolderVO, FiltersElementOnlyForAList) {
    HolderVO holder;
    EXPECT_EQ(xmlOf(holder).find("filters"), std::string::npos);
    auto doc = XMLUtil::parse("<holder><filters><filter type=\"crop\"/></filters><filters/></holder>");
    // An empty list writes nothing and also clears what was there: both existing filters elements
    // go, leaving a bare holder.
    HolderVO::appendFiltersXML(doc->document_element(), {});
    EXPECT_EQ(XMLUtil::toString(doc->document_element()), "<holder/>");
}

TEST(HolderVO, ApplyFilterReplacesInPlace) {
    HolderVO holder;
    auto first = std::make_shared<CropVO>(1, 1, 1, 1);
    holder.applyFilter(first);
    holder.applyFilter(ImageFilterVO::GREYSCALE());
    auto second = std::make_shared<CropVO>(2, 2, 2, 2);
    // The second crop takes over index 0 instead of being appended, so the greyscale filter keeps
    // its place behind it.
    holder.applyFilter(second);
    ASSERT_EQ(holder.filters().size(), 2u);
    EXPECT_EQ(holder.filters()[0], second);
    // Greyscale and sepia replace each other.
    holder.applyFilter(ImageFilterVO::SEPIA());
    ASSERT_EQ(holder.filters().size(), 2u);
    EXPECT_EQ(holder.filters()[1], ImageFilterVO::SEPIA());
    // Brightness does not compete with sepia, so the list grows to three.
    holder.applyFilter(std::make_shared<BrightnessVO>());
    ASSERT_EQ(holder.filters().size(), 3u);
    EXPECT_TRUE(holder.hasFilter<ColorMatrixFilterVO>());

    // Removal hands back the removed filter, and null once none of that type is left.
    EXPECT_EQ(holder.removeFilter<CropVO>(), second);
    EXPECT_EQ(holder.removeFilter<CropVO>(), nullptr);
    EXPECT_EQ(holder.filters().size(), 2u);

    auto list = std::make_shared<FilterList>();
    // The holder adopts the caller's list itself, so the filter applied next shows up in list. A
    // reset without an argument empties that same list in place, which anyone else holding it will
    // see.
    holder.resetFilters(list);
    EXPECT_EQ(holder.filterList(), list);
    holder.applyFilter(AutoFitVO::FILTER());
    EXPECT_EQ(list->size(), 1u);
    holder.resetFilters();
    EXPECT_TRUE(list->empty());
    EXPECT_EQ(holder.filterList(), list);
}

TEST(HolderVO, CopyFromSelection) {
    auto sel = selection(5, 4000, 3000, 90);
    sel->imageFile()->setContent(fakeBitmap());
    HolderVO holder;
    holder.setImageDataThumb(fakeBitmap());
    holder.copyFromSelectionVO(*sel);
    EXPECT_EQ(holder.imageID(), 5);
    EXPECT_EQ(holder.imageWidth(), 4000);
    EXPECT_EQ(holder.imageHeight(), 3000);
    EXPECT_EQ(holder.startUpRotation(), 90);
    EXPECT_EQ(holder.imageData(), sel->imageFile()->content());
    // Without a thumbnail file the thumbnail is left as it was.
    EXPECT_TRUE(holder.imageDataThumb());

    // This thumbnail file has no content yet. Unlike a missing file, it does overwrite the old
    // thumbnail, leaving it null.
    auto thumb = std::make_shared<GraphicFileVO>(5, "path");
    SelectionVO withThumb(sel->imageFile(), thumb);
    holder.copyFromSelectionVO(withThumb);
    EXPECT_FALSE(holder.imageDataThumb());

    EXPECT_THROW(SelectionVO(nullptr), std::invalid_argument);
}

TEST(HolderVO, LayoutInternalHolderErrorsAndPlaceholder) {
    auto noFrame = holderWithFrame(0, 50);
    // The message is compared character by character, including the double space before "not
    // valid", so try and catch are used to get at the exception text. FAIL() covers the case where
    // nothing is thrown.
    try {
        noFrame->layoutInternalHolder();
        FAIL();
    } catch (const std::logic_error& e) {
        EXPECT_STREQ(e.what(), "[HolderVO] layoutInternalHolder() holderWidth or holderHeight  not valid");
    }
    auto noImageSize = holderWithFrame(100, 50);
    // A non-zero id marks the holder as filled, so a zero image width is an error here and not a
    // reason for a placeholder. The inner x of 7 must survive, which shows that the check comes
    // before the placement is changed.
    noImageSize->setImageID(3);
    noImageSize->setImageWidth(0);
    noImageSize->setInternalX(7);
    try {
        noImageSize->layoutInternalHolder();
        FAIL();
    } catch (const std::logic_error& e) {
        EXPECT_STREQ(e.what(), "[HolderVO] layoutInternalHolder() imageWidth or imageHeight  not valid");
    }
    EXPECT_EQ(noImageSize->internalX(), 7);

    // With no image the frame size stands in for the photo size, so the placeholder fills the 100
    // x 50 frame from its corner.
    auto empty = holderWithFrame(100, 50);
    empty->layoutInternalHolder();
    EXPECT_EQ(empty->imageWidth(), 100);
    EXPECT_EQ(empty->imageHeight(), 50);
    expectPlacement(*empty, 0, 0, 100, 50);
}

// One row of the layout table, filled by position, so the field order must match the rows below.
// The startUp angle is in degrees; x, y, w and h are the expected inner placement, with x and y
// giving the photo's own corner after turning.
struct LayoutCase {
    const char* name;
    bool fullPage;
    bool autoFit;
    double startUp;
    double x, y, w, h;
};

class InternalLayout : public testing::TestWithParam<LayoutCase> {};

// A 100 x 50 frame and a 4000 x 3000 photo.
TEST_P(InternalLayout, DefaultPlacement) {
    const auto& c = GetParam();
    auto holder = holderWithFrame(100, 50, c.fullPage);
    holder->copyFromSelectionVO(*selection(1, 4000, 3000, c.startUp));
    // The filter must be in the list before the layout runs, since it switches the placement from
    // covering the frame to fitting inside it.
    if (c.autoFit) holder->applyFilter(AutoFitVO::FILTER());
    holder->layoutInternalHolder();
    expectPlacement(*holder, c.x, c.y, c.w, c.h, 1e-9);
    EXPECT_EQ(holder->internalRotation(), c.startUp);
    auto layout = HolderUtils::getInternalLayout(*holder);
    EXPECT_EQ(layout.rotation, c.startUp);
}

// Covering uses the larger ratio, 100/4000, giving 100 x 75 and y = (50 - 75) / 2 = -12.5.
// Auto-fit uses the smaller, 50/3000, giving 66.7 x 50 and x = 16.7. Turned by 90, the photo's
// height must span the 100 wide frame, so it becomes 133.3 x 100 and occupies 100 x 133.3 on the
// page. Its top is then (50 - 133.3) / 2 = -41.7, and its own corner lands at the top right, x =
// 100.
INSTANTIATE_TEST_SUITE_P(
    HolderUtils, InternalLayout,
    testing::Values(LayoutCase{"cover", false, false, 0, 0, -12.5, 100, 75},
                    LayoutCase{"autoFit", false, true, 0, 50.0 / 3, 0, 200.0 / 3, 50},
                    // A full-page photo covers 1.1 times the frame, centred on it.
                    LayoutCase{"fullPage", true, false, 0, -5, -16.25, 110, 82.5},
                    LayoutCase{"fullPageTurned90", true, false, 90, 105, -145.0 / 3, 440.0 / 3, 110},
                    LayoutCase{"turned90", false, false, 90, 100, -125.0 / 3, 400.0 / 3, 100},
                    // -90 swaps the box too; the photo then turns the other way about its centre.
                    LayoutCase{"turnedMinus90", false, false, -90, 0, 275.0 / 3, 400.0 / 3, 100},
                    // 180 does not swap the box: the same size as unturned, corner at the far side.
                    LayoutCase{"turned180", false, false, 180, 100, 62.5, 100, 75}),
    [](const auto& info) { return info.param.name; });

TEST(HolderVO, IsImageCropped) {
    auto holder = holderWithFrame(100, 75);
    holder->copyFromSelectionVO(*selection(1, 4000, 3000));
    holder->layoutInternalHolder();
    EXPECT_FALSE(holder->isImageCropped());  // fills the frame exactly

    // 2 photo pixels off to the left: 2 / 40 display units.
    holder->setInternalX(-2.0 / 40);
    // The extra 2/40 of width keeps the right edge on the frame at 100, and 1.5/40 of height keeps
    // the photo at 4:3. An overhang of two photo pixels is thus enough to count as cropped.
    holder->setInternalWidth(100 + 2.0 / 40);
    holder->setInternalHeight(75 + 1.5 / 40);
    EXPECT_TRUE(holder->isImageCropped());
    // The same overhang no longer counts once auto-fit is on, nor after the image has failed to
    // load, so both conditions override the geometry.
    holder->applyFilter(AutoFitVO::FILTER());
    EXPECT_FALSE(holder->isImageCropped());
    holder->removeFilter<AutoFitVO>();
    holder->setImageFailToLoad(true);
    EXPECT_FALSE(holder->isImageCropped());

    // The 100 x 50 frame shows a band of a covering 4:3 photo.
    auto band = holderWithFrame(100, 50);
    band->copyFromSelectionVO(*selection(1, 4000, 3000));
    band->layoutInternalHolder();
    EXPECT_TRUE(band->isImageCropped());
}

TEST(HolderVO, GetCrop) {
    // Under one degree the frame counts as unturned.
    auto crop = HolderVO::getCrop(-5, -7, 0.5, 100, 50, 2);
    EXPECT_NEAR(crop->x, 10, kTol);
    EXPECT_NEAR(crop->y, 14, kTol);
    EXPECT_NEAR(crop->w, 200, kTol);
    EXPECT_NEAR(crop->h, 100, kTol);
    // The 90-degree placement of a 4000 x 3000 photo in a 100 x 50 frame: in
    // the photo's own axes the frame spans 50 x 100 display units, the middle
    // 1500 of the photo's 4000 pixels across and all 3000 down.
    auto turned = HolderVO::getCrop(100, -125.0 / 3, 90, 100, 50, 4000 / (400.0 / 3));
    EXPECT_NEAR(turned->w, 1500, 1e-6);
    EXPECT_NEAR(turned->h, 3000, 1e-6);
    EXPECT_NEAR(turned->x, 1250, 1e-6);
    EXPECT_NEAR(turned->y, 0, 1e-6);
}

TEST(HolderVO, FitInternalHolderKeepsTheFraming) {
    auto reference = holderWithFrame(100, 100);
    reference->setImageID(1);
    reference->updateInternalGraphic({0, 0, 100, 100, 0});
    auto target = holderWithFrame(200, 100);
    // The square photo filled its square frame, so in a 200 wide frame it grows to 200 x 200 to
    // keep covering. Centred vertically, it starts at (100 - 200) / 2 = -50.
    target->fitInternalHolder(*reference);
    expectPlacement(*target, 0, -50, 200, 200);
    EXPECT_EQ(target->internalRotation(), 0);

    // A zoomed-in reference (photo twice the frame, shifted) into the same shape.
    auto zoomed = holderWithFrame(100, 50);
    zoomed->updateInternalGraphic({-20, -10, 200, 150, 0});
    auto bigger = holderWithFrame(200, 100);
    // Both frames are 2:1, so the offsets and the photo size simply double.
    bigger->fitInternalHolder(*zoomed);
    expectPlacement(*bigger, -40, -20, 400, 300);

    // A turned photo comes back as the same rectangle with its corner at P.
    auto turned = holderWithFrame(100, 50);
    turned->updateInternalGraphic({100, -125.0 / 3, 400.0 / 3, 100, 90});
    auto copy = holderWithFrame(100, 50);
    copy->fitInternalHolder(*turned);
    expectPlacement(*copy, 100, -125.0 / 3, 400.0 / 3, 100, 1e-9);
    EXPECT_EQ(copy->internalRotation(), 90);

    // A photo that would leave a gap is pulled back over the frame.
    auto small = holderWithFrame(100, 100);
    // The photo starts at 10 and leaves a strip of the frame bare on the left. Only the two
    // horizontal edges are checked below, not an exact position.
    small->updateInternalGraphic({10, 0, 100, 100, 0});
    auto wide = holderWithFrame(100, 100);
    wide->fitInternalHolder(*small);
    EXPECT_LE(wide->internalX(), 0);
    EXPECT_GE(wide->internalX() + wide->internalWidth(), 100 - kTol);
}

TEST(HolderVO, PlaceSelectionTakesTheReferenceHolder) {
    auto reference = holderWithFrame(100, 100);
    reference->setImageID(8);
    reference->updateInternalGraphic({0, 0, 100, 100, 0});
    auto crop = std::make_shared<CropVO>(1, 2, 3, 4);
    reference->applyFilter(crop);
    auto sel = selection(8, 1000, 1000);
    // The reference supplies both framing and filters, so placeSelection() gives the same 0, -50,
    // 200 x 200 as fitting to it directly.
    sel->setReferenceHolder(reference);

    auto holder = holderWithFrame(200, 100);
    holder->placeSelection(sel);
    expectPlacement(*holder, 0, -50, 200, 200);
    ASSERT_EQ(holder->filters().size(), 1u);
    EXPECT_EQ(holder->filters()[0], crop);                  // the same value
    EXPECT_NE(holder->filterList(), reference->filterList());  // in a new list

    // A reference without a valid size: laid out afresh, no filters.
    auto invalid = std::make_shared<HolderVO>();
    invalid->applyFilter(crop);
    sel->setReferenceHolder(invalid);
    auto fresh = holderWithFrame(100, 100);
    fresh->placeSelection(sel);
    expectPlacement(*fresh, 0, 0, 100, 100);
    EXPECT_TRUE(fresh->filters().empty());

    // No selection: a placeholder of the frame's size.
    auto none = holderWithFrame(30, 20);
    none->placeSelection(nullptr);
    EXPECT_EQ(none->imageWidth(), 30);
}

TEST(HolderVO, CloneCopiesPlacementNotBitmaps) {
    auto holder = holderWithFrame(100, 50, true);
    holder->setId(4);
    holder->setDepth(1);
    holder->setImageID(9);
    holder->setImageData(fakeBitmap());
    holder->setImageDataThumb(fakeBitmap());
    holder->setThumbnail(std::make_shared<platform::Bitmap>());
    holder->setImageFailToLoad(true);
    holder->setLoadThumbImage(true);
    holder->updateInternalGraphic({1, 2, 3, 4, 5});
    auto crop = std::make_shared<CropVO>(1, 1, 10, 10);
    holder->applyFilter(crop);
    holder->applyFilter(AutoFitVO::FILTER());

    auto copy = holder->cloneHolder();
    EXPECT_TRUE(copy->isFullPage());
    EXPECT_EQ(copy->id(), 4);
    EXPECT_EQ(copy->depth(), 1);
    EXPECT_EQ(copy->imageID(), 9);
    EXPECT_TRUE(copy->loadThumbImage());
    EXPECT_FALSE(copy->imageFailToLoad());
    EXPECT_FALSE(copy->imageData());
    EXPECT_FALSE(copy->imageDataThumb());
    EXPECT_FALSE(copy->thumbnail());
    expectPlacement(*copy, 1, 2, 3, 4);
    EXPECT_EQ(copy->internalRotation(), 5);
    ASSERT_EQ(copy->filters().size(), 2u);
    EXPECT_EQ(copy->filters()[1], AutoFitVO::FILTER());
    // The crop was copied, so changing the clone's x leaves the original at 1. The auto-fit filter
    // is the shared object in both lists.
    copy->getFilter<CropVO>()->x = 500;
    EXPECT_EQ(crop->x, 1);
}

TEST(HolderVO, RescaleAndNewDisplayArea) {
    auto holder = holderWithFrame(100, 50);
    holder->setX(10);
    holder->updateInternalGraphic({-4, -2, 120, 90, 30});
    // Frame and inner placement are scaled by the same factor, which keeps the framing; the angle
    // stays at 30.
    holder->rescale(2);
    EXPECT_EQ(holder->x(), 20);
    EXPECT_EQ(holder->width(), 200);
    expectPlacement(*holder, -8, -4, 240, 180);
    EXPECT_EQ(holder->internalRotation(), 30);

    // The new width decides unless it would make the frame too tall.
    auto wide = holderWithFrame(100, 50);
    wide->adjustToNewDisplayArea(200, 1000);
    EXPECT_EQ(wide->width(), 200);
    EXPECT_EQ(wide->height(), 100);
    auto tall = holderWithFrame(100, 50);
    // Going by width would double the frame to 200 x 100, taller than the 60 allowed. The height
    // then decides: 60 / 50 = 1.2, giving 120 x 60.
    tall->adjustToNewDisplayArea(200, 60);
    EXPECT_NEAR(tall->width(), 120, kTol);
    EXPECT_NEAR(tall->height(), 60, kTol);

    GraphicVO g = holder->getInternalGraphic();
    EXPECT_EQ(g.width, 240);
    EXPECT_EQ(g.rotation, 30);
    EXPECT_EQ(g.toString(), "[GraphicVO x=-8 y=-4 width=240 height=180 rotation=30]");
}
