/*
 * Checks how updateHolderXML rewrites a holder element when its photo file was turned, resized or
 * both. Each test parses a holder, runs the correction on it in place, and reads numbers back from
 * the same tree, or compares the whole text where nothing may change. The second argument is the
 * file's turn in degrees and the third its width in pixels, with -1 for no new width. Crops are
 * read back through HolderVO, so those tests also depend on the model reading the rewritten
 * filter.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "project_designer/support/DesignTestSupport.h"
#include "project_designer/utils/HolderCorrectionUtil.h"
#include "project_designer/utils/XMLUtil.h"
#include "project_designer/views/containers/HolderVO.h"
#include "project_designer/views/containers/filters/CropVO.h"

using project_designer::utils::HolderCorrectionUtil;
using project_designer::utils::XMLUtil;
using project_designer::views::containers::HolderVO;
using project_designer::views::containers::filters::CropVO;
using namespace design_test;

namespace {

// Frame 150 x 100; a 3000 x 4000 photo turned 90 by its own orientation, laid
// out by default.
const char* const TURNED_HOLDER =
    "<holder id=\"1\" depth=\"0\"><x>10</x><y>20</y><width>150</width><height>100</height>"
    "<rotation>0</rotation><data><border_index>-1</border_index><thumb_path>path</thumb_path>"
    "<copy_path>path</copy_path><local_image_id>5</local_image_id><type>images</type>"
    "<height>4000</height><width>3000</width><inside_x>150</inside_x><inside_y>-6.25</inside_y>"
    "<inside_width>112.5</inside_width><inside_height>150</inside_height>"
    "<inside_rotation>90</inside_rotation><startUpRotation>90</startUpRotation></data>%FILTERS%"
    "</holder>";

// Puts the filters in place of the nine-character mark. An empty string just removes the mark,
// which gives a holder without a filters element.
std::string holderXml(const std::string& filters) {
    std::string s = TURNED_HOLDER;
    s.replace(s.find("%FILTERS%"), 9, filters);
    return s;
}

// The values 1 to 4 are far from the crops the tests expect, so a crop that was not rewritten
// makes them fail.
const char* const CROP_FILTER =
    "<filters><filter type=\"crop\"><value name=\"x\">1</value><value name=\"y\">2</value>"
    "<value name=\"w\">3</value><value name=\"h\">4</value></filter></filters>";

// A missing number reads as NaN, which is neither equal nor near to anything, so the comparison
// fails instead of passing on a default.
double dataNumber(const pugi::xml_node& holder, const char* name) {
    return XMLUtil::readNumber(XMLUtil::getChild(holder, "data"), name, std::nan(""));
}

// Restores the whole holder and copies out its crop. Without a crop it records a failure and
// returns a default one, so the test goes on without touching a null pointer.
CropVO readCrop(const pugi::xml_node& holder) {
    HolderVO h;
    h.restoreFromXML(holder);
    auto crop = h.getFilter<CropVO>();
    EXPECT_TRUE(crop);
    return crop ? CropVO(crop->x, crop->y, crop->w, crop->h) : CropVO();
}

TEST(HolderCorrection, NothingToDoLeavesElementUntouched) {
    auto doc = parseXml(holderXml(""));
    const std::string before = xmlText(root(*doc));
    // This holder has no crop. With one, the same arguments still rewrite the filters, as the last
    // test shows.
    HolderCorrectionUtil::updateHolderXML(root(*doc), 0, -1);
    EXPECT_EQ(xmlText(root(*doc)), before);
}

TEST(HolderCorrection, TurnedFileSwapsPhotoAndPlacement) {
    auto doc = parseXml(holderXml(""));
    HolderCorrectionUtil::updateHolderXML(root(*doc), 90, -1);
    pugi::xml_node h = root(*doc);
    EXPECT_DOUBLE_EQ(dataNumber(h, "width"), 4000);
    EXPECT_DOUBLE_EQ(dataNumber(h, "height"), 3000);
    // The photo keeps its place on the page. Drawn 112.5 x 150 and turned 90 about (150, -6.25),
    // it covered x from 0 to 150 and y from -6.25 to 106.25; unturned, that same area is 150 x
    // 112.5 at (0, -6.25).
    EXPECT_NEAR(dataNumber(h, "inside_x"), 0, 1e-9);
    EXPECT_NEAR(dataNumber(h, "inside_y"), -6.25, 1e-9);
    EXPECT_NEAR(dataNumber(h, "inside_width"), 150, 1e-9);
    EXPECT_NEAR(dataNumber(h, "inside_height"), 112.5, 1e-9);
    // The file's turn is taken off the designed one: 90 - 90 = 0.
    EXPECT_DOUBLE_EQ(dataNumber(h, "inside_rotation"), 0);
    EXPECT_DOUBLE_EQ(dataNumber(h, "startUpRotation"), 90);  // not rewritten
    // The frame itself is untouched.
    EXPECT_DOUBLE_EQ(XMLUtil::readNumber(h, "width"), 150);
    // The correction rewrites a crop that is there but adds none.
    EXPECT_FALSE(XMLUtil::hasChild(h, "filters"));
}

TEST(HolderCorrection, TurnedFileWithCropGetsSnappedCrop) {
    auto doc = parseXml(holderXml(CROP_FILTER));
    HolderCorrectionUtil::updateHolderXML(root(*doc), 90, -1);
    // The photo is 4000 pixels over 150 units, or 26.67 a unit. The frame starts 6.25 units down,
    // at 166.7, rounded to 167, and its height of 100 units gives 2666.7, rounded to 2667.
    CropVO crop = readCrop(root(*doc));
    EXPECT_EQ(crop.x, 0);
    EXPECT_EQ(crop.y, 167);
    EXPECT_EQ(crop.w, 4000);
    EXPECT_EQ(crop.h, 2667);
}

// A turn of -270 lies across the axes exactly as 90 does.
TEST(HolderCorrection, MinusTwoSeventyBehavesLikeNinety) {
    auto ninety = parseXml(holderXml(CROP_FILTER));
    auto minus = parseXml(holderXml(CROP_FILTER));
    // With the file turned by -270 the designed inside rotation must match the
    // same net turn for a like-for-like comparison: use a holder turned -270.
    std::string text = holderXml(CROP_FILTER);
    for (const char* tag : {"inside_rotation", "startUpRotation"}) {
        // The value is part of the search text, so the tag is replaced only where it holds 90.
        const std::string open = std::string("<") + tag + ">90<";
        text.replace(text.find(open), open.size(), std::string("<") + tag + ">-270<");
    }
    minus = parseXml(text);
    HolderCorrectionUtil::updateHolderXML(root(*ninety), 90, -1);
    HolderCorrectionUtil::updateHolderXML(root(*minus), -270, -1);
    for (const char* name : {"width", "height", "inside_x", "inside_y", "inside_width", "inside_height"}) {
        EXPECT_NEAR(dataNumber(root(*minus), name), dataNumber(root(*ninety), name), 1e-9) << name;
    }
    // The turn is subtracted with its sign: -270 - (-270) = 0.
    EXPECT_DOUBLE_EQ(dataNumber(root(*minus), "inside_rotation"), 0);
}

TEST(HolderCorrection, ResizedFileScalesPhotoSizeOnly) {
    auto doc = parseXml(
        "<holder id=\"1\" depth=\"0\"><x>0</x><y>0</y><width>100</width><height>75</height>"
        "<rotation>0</rotation><data><local_image_id>5</local_image_id><height>3000</height>"
        "<width>4000</width><inside_x>0</inside_x><inside_y>0</inside_y>"
        "<inside_width>100</inside_width><inside_height>75</inside_height>"
        "<inside_rotation>0</inside_rotation><startUpRotation>0</startUpRotation></data>" +
        std::string(CROP_FILTER) + "</holder>");
    // The factor is 2000 / 4000 = 0.5, so the height goes from 3000 to 1500. The inside sizes are
    // in frame units, not pixels, and stay. The crop follows the new pixels: 20 a unit over 100 x
    // 75 gives 2000 x 1500.
    HolderCorrectionUtil::updateHolderXML(root(*doc), 0, 2000);
    EXPECT_DOUBLE_EQ(dataNumber(root(*doc), "width"), 2000);
    EXPECT_DOUBLE_EQ(dataNumber(root(*doc), "height"), 1500);
    EXPECT_DOUBLE_EQ(dataNumber(root(*doc), "inside_width"), 100);
    CropVO crop = readCrop(root(*doc));
    EXPECT_EQ(crop.x, 0);
    EXPECT_EQ(crop.y, 0);
    EXPECT_EQ(crop.w, 2000);
    EXPECT_EQ(crop.h, 1500);
}

TEST(HolderCorrection, SameWidthChangesNothingInData) {
    auto doc = parseXml(holderXml(""));
    const std::string before = xmlText(root(*doc));
    // 3000 is the width already stored, so there is nothing to scale, and there is no crop to
    // rewrite.
    HolderCorrectionUtil::updateHolderXML(root(*doc), 0, 3000);
    EXPECT_EQ(xmlText(root(*doc)), before);
}

// A turned and resized file: its width lies along the designed photo's height.
TEST(HolderCorrection, TurnedAndResizedFileScalesAgainstTurnedAxis) {
    auto doc = parseXml(holderXml(CROP_FILTER));
    // The designed photo is 3000 x 4000; the file sent is turned, 2000 wide
    // (that is 4000 -> 2000) and 1500 high.
    HolderCorrectionUtil::updateHolderXML(root(*doc), 90, 2000);
    // The swap must come before the scaling: 3000 x 4000 becomes 4000 x 3000, and 2000 / 4000 then
    // halves both. Measured against the unswapped width of 3000, the factor would be 2/3.
    EXPECT_DOUBLE_EQ(dataNumber(root(*doc), "width"), 2000);
    EXPECT_DOUBLE_EQ(dataNumber(root(*doc), "height"), 1500);
    CropVO crop = readCrop(root(*doc));
    EXPECT_EQ(crop.w, 2000);
    // At 13.33 pixels a unit the crop starts near 83 and is about 1333 high, ending near 1416 of
    // 1500.
    EXPECT_LE(crop.y + crop.h, 1500);
}

TEST(HolderCorrection, CropPastTheRightEdgeIsCutBack) {
    // Photo 1001 px drawn 100 wide in a 100 frame shifted by 0.6 px worth:
    // the rounded crop would end at 1002.
    auto doc = parseXml(
        "<holder id=\"1\" depth=\"0\"><x>0</x><y>0</y><width>100</width><height>100</height>"
        "<rotation>0</rotation><data><local_image_id>5</local_image_id><height>1001</height>"
        "<width>1001</width><inside_x>-0.05994005994005994</inside_x><inside_y>0</inside_y>"
        "<inside_width>100</inside_width><inside_height>100</inside_height>"
        "<inside_rotation>0</inside_rotation><startUpRotation>0</startUpRotation></data>" +
        std::string(CROP_FILTER) + "</holder>");
    HolderCorrectionUtil::updateHolderXML(root(*doc), 0, -1);
    CropVO crop = readCrop(root(*doc));
    // At 10.01 pixels a unit the shift comes to 0.6 and rounds to 1. The start is kept and the
    // width gives way, from 1001 to 1000, so the crop ends on the photo's edge.
    EXPECT_EQ(crop.x, 1);
    EXPECT_EQ(crop.x + crop.w, 1001);
}

TEST(HolderCorrection, HalfTurnSwapsNothing) {
    auto doc = parseXml(holderXml(""));
    HolderCorrectionUtil::updateHolderXML(root(*doc), 180, -1);
    EXPECT_DOUBLE_EQ(dataNumber(root(*doc), "width"), 3000);
    EXPECT_DOUBLE_EQ(dataNumber(root(*doc), "height"), 4000);
    // A half turn leaves width and height on their axes, so only the angle changes: 90 - 180 =
    // -90, which is not brought into the range 0 to 360.
    EXPECT_DOUBLE_EQ(dataNumber(root(*doc), "inside_rotation"), -90);
}

TEST(HolderCorrection, UnknownFiltersAreDroppedWhenCropIsRewritten) {
    auto doc = parseXml(holderXml(
        "<filters><filter type=\"mystery\"/><filter type=\"crop\"><value name=\"x\">0</value></filter></filters>"));
    // Neither turn nor width asks for a change here; the crop alone causes the rewrite.
    HolderCorrectionUtil::updateHolderXML(root(*doc), 0, -1);
    auto filters = XMLUtil::getList(root(*doc), "filters");
    // Both assertions stop the test before the list is dereferenced and indexed below.
    ASSERT_TRUE(filters);
    ASSERT_EQ(filters->size(), 1u);
    EXPECT_EQ(XMLUtil::readProperty((*filters)[0], "type"), "crop");
}

}  // namespace
