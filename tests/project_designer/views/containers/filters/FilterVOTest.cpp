/*
 * Checks the photo filter value objects: their XML form, reading by type, cloning, and the
 * platform filters they produce. Reading goes through one entry point that picks the class from
 * the type attribute, so tests cast the result to the class they expect. Crop, colour and
 * sharpness values are separate objects that can be copied, while greyscale, sepia and auto-fit
 * exist as shared instances compared by pointer. The later tests follow the numbers into the
 * sharpening kernel and the colour matrix.
 */
#include "project_designer/views/containers/filters/FilterVO.h"

#include <pugixml.hpp>
#include <gtest/gtest.h>

#include "project_designer/support/DesignTestSupport.h"

#include "support/CaseName.h"

#include "project_designer/utils/ImageFilters.h"
#include "project_designer/utils/XMLUtil.h"
#include "project_designer/views/containers/filters/AutoFitVO.h"
#include "project_designer/views/containers/filters/ColorFilterVO.h"
#include "project_designer/views/containers/filters/CropVO.h"
#include "project_designer/views/containers/filters/ImageFilterVO.h"
#include "project_designer/views/containers/filters/SharpnessVO.h"

using namespace project_designer::views::containers::filters;
using project_designer::utils::ImageFilters;
using project_designer::utils::XMLUtil;

namespace {

std::string xmlOf(const FilterVO& filter) {
    return design_test::writtenBothWays([&](auto node) { filter.toXML(node); });
}

// Returns the base pointer, which is null when the type is unknown or missing.
FilterVOPtr readFilter(const std::string& text) {
    auto doc = XMLUtil::parse(text);
    EXPECT_TRUE(doc);
    return FilterVO::xmlToFilter(doc->document_element());
}

}  // namespace

TEST(FilterVO, GoldenXMLOfEveryKind) {
    // Crop values are written as whole numbers with halves going up: 10.5 gives 11, 3.2 gives 3
    // and 99.5 gives 100. The colour and sharpness values below keep their fractions.
    EXPECT_EQ(xmlOf(CropVO(10.5, 3.2, 99.5, 40)),
              "<filter type=\"crop\"><value name=\"x\">11</value><value name=\"y\">3</value>"
              "<value name=\"w\">100</value><value name=\"h\">40</value></filter>");
    EXPECT_EQ(xmlOf(BrightnessVO(-12.5, 3, 0)),
              "<filter type=\"brightness\"><value name=\"red\">-12.5</value><value name=\"green\">3</value>"
              "<value name=\"blue\">0</value></filter>");
    EXPECT_EQ(xmlOf(ContrastVO(0.1, 0.1, 0.1)),
              "<filter type=\"contrast\"><value name=\"red\">0.1</value><value name=\"green\">0.1</value>"
              "<value name=\"blue\">0.1</value></filter>");
    // The one sharpness number is written under two names; only the first is used when reading.
    EXPECT_EQ(xmlOf(SharpnessVO(1.5)),
              "<filter type=\"sharpness\"><value name=\"sharpness\">1.5</value>"
              "<value name=\"actualValue\">1.5</value></filter>");
    EXPECT_EQ(xmlOf(*ImageFilterVO::GREYSCALE()), "<filter type=\"greyscale\"><value name=\"on\">true</value></filter>");
    EXPECT_EQ(xmlOf(*ImageFilterVO::SEPIA()), "<filter type=\"sepia\"><value name=\"on\">true</value></filter>");
    // Auto-fit carries no values, so its type attribute is all there is to write.
    EXPECT_EQ(xmlOf(*AutoFitVO::FILTER()), "<filter type=\"auto-fit\"/>");
}

TEST(FilterVO, RoundTripsKeepValuesAndKind) {
    // The cast checks the kind as well as the numbers: it gives null if the reader built another
    // class.
    auto brightness = std::dynamic_pointer_cast<BrightnessVO>(readFilter(xmlOf(BrightnessVO(0.1, -7, 33.25))));
    ASSERT_TRUE(brightness);
    EXPECT_DOUBLE_EQ(brightness->red, 0.1);
    EXPECT_DOUBLE_EQ(brightness->green, -7);
    EXPECT_DOUBLE_EQ(brightness->blue, 33.25);

    auto sharp = std::dynamic_pointer_cast<SharpnessVO>(readFilter(xmlOf(SharpnessVO(-2.3))));
    ASSERT_TRUE(sharp);
    EXPECT_DOUBLE_EQ(sharp->sharpness, -2.3);

    auto crop = std::dynamic_pointer_cast<CropVO>(readFilter(xmlOf(CropVO(1, 2, 3000, 2000))));
    ASSERT_TRUE(crop);
    EXPECT_DOUBLE_EQ(crop->w, 3000);

    // Pointer equality is meant here: reading must hand back the shared instance, not an equal
    // copy.
    EXPECT_EQ(readFilter(xmlOf(*AutoFitVO::FILTER())), AutoFitVO::FILTER());
    EXPECT_EQ(readFilter(xmlOf(*ImageFilterVO::GREYSCALE())), ImageFilterVO::GREYSCALE());
}

TEST(FilterVO, LenientReading) {
    // Unknown or missing type: nothing.
    EXPECT_EQ(readFilter("<filter type=\"blur\"><value name=\"x\">1</value></filter>"), nullptr);
    EXPECT_EQ(readFilter("<filter/>"), nullptr);
    // "on" is not read: sepia is sepia whatever it says.
    EXPECT_EQ(readFilter("<filter type=\"sepia\"><value name=\"on\">false</value></filter>"), ImageFilterVO::SEPIA());
    // Missing green reads 0; a red that is not a number reads 0; unknown names are ignored;
    // a later value of the same name wins.
    auto b = std::dynamic_pointer_cast<BrightnessVO>(
        readFilter("<filter type=\"brightness\"><value name=\"red\">abc</value><value name=\"blue\">4</value>"
             "<value name=\"alpha\">9</value><value name=\"blue\"> 5 </value></filter>"));
    // Stops the test on a null result, which the checks below would dereference.
    ASSERT_TRUE(b);
    EXPECT_EQ(b->red, 0);
    EXPECT_EQ(b->green, 0);
    // Spaces around a number are tolerated: " 5 " reads as 5 and replaces the earlier 4.
    EXPECT_EQ(b->blue, 5);
    // "actualValue" is written but not read back into the sharpness.
    auto s = std::dynamic_pointer_cast<SharpnessVO>(
        readFilter("<filter type=\"sharpness\"><value name=\"actualValue\">3</value></filter>"));
    ASSERT_TRUE(s);
    EXPECT_EQ(s->sharpness, 0);
}

TEST(FilterVO, ListHasFilterType) {
    auto doc = XMLUtil::parse(
        "<filters><filter type=\"brightness\"/><filter type=\"crop\"/></filters>");
    // Crop is the second entry, so the search has to go past the first filter. A null node, as in
    // the last check, counts as an empty list.
    EXPECT_TRUE(FilterVO::listHasFilterType(doc->document_element(), CropVO::TYPE));
    EXPECT_FALSE(FilterVO::listHasFilterType(doc->document_element(), SharpnessVO::TYPE));
    EXPECT_FALSE(FilterVO::listHasFilterType(pugi::xml_node(), CropVO::TYPE));
}

TEST(FilterVO, SingleValuesAreShared) {
    // Cloning a shared value returns the same instance, so code that copies a filter list can
    // still compare these by pointer.
    EXPECT_EQ(ImageFilterVO::SEPIA()->clone(), ImageFilterVO::SEPIA());
    EXPECT_EQ(AutoFitVO::FILTER()->clone(), AutoFitVO::FILTER());
    EXPECT_TRUE(AutoFitVO::FILTER()->isSingleValue());
    // FILTER() has already created the one instance by now, so a direct construction must throw.
    // The try block is used so that the message can be compared too; FAIL() returns from the test
    // instead of throwing, so the catch cannot swallow it.
    try {
        AutoFitVO another;
        FAIL() << "a second auto-fit value was created";
    } catch (const std::logic_error& e) {
        EXPECT_STREQ(e.what(), "It's not possible to create another AutoFitVO. Use AutoFitVO.FILTER");
    }
    try {
        ImageFilterVO third("sepia");
        FAIL() << "a third colour effect was created";
    } catch (const std::logic_error& e) {
        EXPECT_STREQ(e.what(),
                     "It's not possible to create another ImageFilterVO. Use ImageFilterVO.GREYSCALE or "
                     "ImageFilterVO.SEPIA");
    }
}

// Changing the copy's green to 50 must leave the source at 2. Unlike the shared values, these can
// be edited, so a clone that returned itself would change both.
TEST(FilterVO, ClonesOfOwnedValuesAreSeparate) {
    auto brightness = std::make_shared<BrightnessVO>(1, 2, 3);
    auto copy = std::dynamic_pointer_cast<BrightnessVO>(brightness->clone());
    ASSERT_TRUE(copy);
    EXPECT_NE(copy, brightness);
    EXPECT_EQ(copy->green, 2);
    copy->green = 50;
    EXPECT_EQ(brightness->green, 2);

    auto crop = std::make_shared<CropVO>(1, 2, 3, 4);
    auto cropCopy = std::dynamic_pointer_cast<CropVO>(crop->clone());
    ASSERT_TRUE(cropCopy);
    EXPECT_EQ(cropCopy->h, 4);
    EXPECT_DOUBLE_EQ(std::dynamic_pointer_cast<SharpnessVO>(SharpnessVO(2.5).clone())->sharpness, 2.5);
}

// For the colour filters the single value is red: 40 out of 40, 1, 2. Filters with no single
// number to edit, such as crop and sepia, return 0.
TEST(FilterVO, EditorValue) {
    EXPECT_EQ(BrightnessVO(40, 1, 2).value(), 40);
    EXPECT_EQ(ContrastVO(0.2, 0, 0).value(), 0.2);
    EXPECT_EQ(SharpnessVO(-1.5).value(), -1.5);
    EXPECT_EQ(CropVO(5, 5, 5, 5).value(), 0);
    EXPECT_EQ(ImageFilterVO::SEPIA()->value(), 0);
}

// One row of the sharpening table: the input, the middle weight and the divisor expected for it.
struct SharpCase {
    double s;
    double centre;
    double divisor;
};

class SharpnessKernel : public testing::TestWithParam<SharpCase> {};

TEST_P(SharpnessKernel, CentreAndDivisor) {
    SharpnessVO v(GetParam().s);
    auto k = v.kernel();
    // Index 4 is the middle of the nine weights in the 3 by 3 kernel, the pixel being sharpened.
    EXPECT_EQ(k[4], GetParam().centre);
    EXPECT_EQ(v.divisor(), GetParam().divisor);
    // Weights add up to the divisor, so flat areas keep their brightness.
    double sum = 0;
    // The divisor is the centre less 4 in every row, so the other eight weights must add up to -4.
    // For s = 5 that is 5 - 4 = 1.
    for (double w : k) sum += w;
    EXPECT_EQ(sum, v.divisor());
    auto filter = std::dynamic_pointer_cast<platform::ConvolutionFilter>(v.getFilter());
    ASSERT_TRUE(filter);
    // The platform filter must carry the same divisor as the value object; a bias other than 0
    // would shift every pixel's brightness.
    EXPECT_EQ(filter->matrixX, 3);
    EXPECT_EQ(filter->divisor, GetParam().divisor);
    EXPECT_EQ(filter->bias, 0);
    EXPECT_TRUE(filter->preserveAlpha);
    EXPECT_TRUE(filter->clamp);
}

// The centres fit 10 - s with halves going up: 1.5 gives 8.5 and so 9, and -0.5 gives 10.5 and so
// 11. The fractional rows are there to pin that rounding.
INSTANTIATE_TEST_SUITE_P(FilterVO, SharpnessKernel,
                         testing::Values(SharpCase{0, 10, 6}, SharpCase{5, 5, 1}, SharpCase{-5, 15, 11},
                                         SharpCase{1.5, 9, 5}, SharpCase{-0.5, 11, 7}),
    [](const auto& info) {
        // Case names are built from s alone, so each row needs a different s: GoogleTest rejects
        // duplicate names within a suite.
        const auto& p = info.param;
        return test_support::caseName("sharpness", p.s);
    });

TEST(FilterVO, ColourValuesDriveTheMatrixBuilder) {
    ImageFilters builder;
    // Both filters write into the same builder, and their order matters, because contrast acts on
    // the result of brightness.
    EXPECT_TRUE(BrightnessVO(20, 20, 20).applyFilter(builder));
    EXPECT_TRUE(ContrastVO(0.1, 0.1, 0.1).applyFilter(builder));
    EXPECT_NEAR(builder.matrix()[0], 1.1, 1e-12);
    // Entry 4 is the offset of the red row. Brightness puts 20 there, contrast scales it to 22 and
    // then takes off 12.8 (0.1 times 128), which leaves 9.2. In the opposite order the result
    // would be 7.2.
    EXPECT_NEAR(builder.matrix()[4], 9.2, 1e-12);

    auto greyscale = std::dynamic_pointer_cast<platform::ColorMatrixFilter>(ImageFilterVO::GREYSCALE()->getFilter());
    ASSERT_TRUE(greyscale);
    EXPECT_DOUBLE_EQ(greyscale->matrix[0], 0.28);
    // With five entries to a row, index 6 is green's share in the green output, and index 5, used
    // for sepia below, is red's share in it.
    EXPECT_DOUBLE_EQ(greyscale->matrix[6], 0.59);
    auto sepia = std::dynamic_pointer_cast<platform::ColorMatrixFilter>(ImageFilterVO::SEPIA()->getFilter());
    ASSERT_TRUE(sepia);
    EXPECT_DOUBLE_EQ(sepia->matrix[5], 0.349);
}

// The search goes by class, not by type name, and returns the first match in list order. Asking
// for the colour base class skips the crop and stops at the contrast in slot 1; asking for
// brightness goes on to slot 2. No match gives null.
TEST(FilterVO, FindFilterMatchesDerivedClasses) {
    FilterList list = {std::make_shared<CropVO>(), std::make_shared<ContrastVO>(), std::make_shared<BrightnessVO>()};
    EXPECT_EQ(findFilter<ColorFilterVO>(list), list[1]);
    EXPECT_EQ(findFilter<BrightnessVO>(list), list[2]);
    EXPECT_EQ(findFilter<SharpnessVO>(list), nullptr);
}
