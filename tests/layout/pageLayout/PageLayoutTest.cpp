/*
 * Follows a page layout from its markup to placed photo holders, and the choice of a layout by the
 * number of photos. SVGTransformUtil turns a slot's transform text into a matrix; BasePageLayout
 * combines it with a correction that fits the design into the viewable area. A PageLayoutOrganiser
 * gathers the layouts for one number of holders, and a BasePageLayoutGroup sorts its organisers by
 * that number, derives its bounds and aspect from them and picks the best one for a photo count.
 */
#include <pugixml.hpp>
#include <gtest/gtest.h>

#include "support/CaseName.h"

#include "layout/model/PageLayoutGroupType.h"
#include "layout/pageLayout/BasePageLayout.h"
#include "layout/pageLayout/BasePageLayoutGroup.h"
#include "layout/util/SVGTransformUtil.h"

using namespace layout::pageLayout;
using layout::model::PageLayoutGroupType;
using layout::util::SVGTransformUtil;
using platform::Matrix;
using platform::Point;
using platform::Rectangle;

namespace {

constexpr double kTol = 1e-9;

// Compares the six values one by one, so that a failure names the one that is off and rounding
// does not matter.
void expectMatrix(const Matrix& m, Matrix expected) {
    EXPECT_NEAR(m.a, expected.a, kTol);
    EXPECT_NEAR(m.b, expected.b, kTol);
    EXPECT_NEAR(m.c, expected.c, kTol);
    EXPECT_NEAR(m.d, expected.d, kTol);
    EXPECT_NEAR(m.tx, expected.tx, kTol);
    EXPECT_NEAR(m.ty, expected.ty, kTol);
}

// The default text has no slots, which is enough for tests that look only at size and number of
// holders.
std::shared_ptr<BasePageLayout> layoutOf(double w, double h, int n, std::string xml = "<g/>") {
    return std::make_shared<BasePageLayout>(w, h, n, std::move(xml));
}

// An organiser without layouts is a valid member of a group, and some tests below rely on that.
PageLayoutOrganiserPtr organiser(int n, std::vector<IPageLayoutPtr> layouts = {}) {
    return std::make_shared<PageLayoutOrganiser>(n, std::move(layouts));
}

}  // namespace

TEST(BasePageLayout, SlotsAreFittedAndCentredInTheViewableArea) {
    BasePageLayout layout(200, 100, 2,
                          "<svg><rect x=\"0\" y=\"0\" width=\"200\" height=\"100\"/>"
                          "<rect x=\"10\" y=\"0\" width=\"50\" height=\"40\" transform=\"matrix(1 0 0 1 5 5)\"/></svg>");
    auto slots = layout.getHolderPostions({10, 20, 400, 400}, {0, 0, 420, 440});
    ASSERT_EQ(slots.size(), 2u);
    ASSERT_TRUE(slots[0].matrix());
    // The design of 200 x 100 goes into 400 x 400 at (10, 20). The smaller of the ratios 2 and 4
    // is the scale, so it becomes 400 x 200; half of the 200 left over in height moves it down: 20
    // + 100 = 120.
    expectMatrix(*slots[0].matrix(), Matrix(2, 0, 0, 2, 10, 120));
    const Rectangle mapped = slots[0].matrix()->transformRect(slots[0].rect());
    EXPECT_EQ(mapped, Rectangle(10, 120, 400, 200));
    EXPECT_FALSE(slots[0].isFullImage());
    // The slot's own matrix first, then the correction: its origin lands at (20, 130).
    const Point origin = slots[1].matrix()->transformPoint({0, 0});
    EXPECT_NEAR(origin.x, 20, kTol);
    EXPECT_NEAR(origin.y, 130, kTol);
    // The rectangle stays in the units of the design, as scale and position are carried by the
    // matrix alone. Applying them to the rectangle as well would count them twice.
    EXPECT_EQ(slots[1].rect(), Rectangle(10, 0, 50, 40));
}

// A slot without its own transform gets just the correction, so both holders have the same matrix.
// The names of the elements play no part.
TEST(BasePageLayout, SlotsWithoutTransformShareTheCorrection) {
    BasePageLayout layout(100, 100, 3, "<g><a width=\"10\" height=\"10\"/><b width=\"5\" height=\"5\"/></g>");
    auto slots = layout.getHolderPostions({0, 0, 100, 100}, {0, 0, 100, 100});
    ASSERT_EQ(slots.size(), 2u);
    EXPECT_EQ(slots[0].matrix(), slots[1].matrix());
}

TEST(BasePageLayout, FullPageLayoutCoversTheWholePage) {
    auto full = BasePageLayout::fullPage();
    EXPECT_TRUE(full->isFullPageLayout());
    auto slots = full->getHolderPostions({5, 5, 90, 90}, {0, 0, 100, 100});
    ASSERT_EQ(slots.size(), 1u);
    EXPECT_TRUE(slots[0].isFullImage());
    EXPECT_FALSE(slots[0].matrix());
    // The rectangle is the second argument, the whole page, and not the smaller viewable area at
    // (5, 5). It is already in page units, so there is no matrix.
    EXPECT_EQ(slots[0].rect(), Rectangle(0, 0, 100, 100));
    // Negative size with two holders is an ordinary (if odd) layout.
    EXPECT_FALSE(layoutOf(-1, -1, 2)->isFullPageLayout());
}

// The first and third slots drop out for a negative size. The middle one stays, as a width of 0 is
// not void: blank text and a missing attribute read as 0, while "abc" reads as NaN, so a holder's
// position can be NaN.
TEST(BasePageLayout, VoidSlotsAreLeftOutAndValuesRead) {
    BasePageLayout layout(100, 100, 3,
                          "<g><rect width=\"-1\" height=\"20\"/><rect x=\"abc\" width=\"\" height=\"30\"/>"
                          "<rect y=\"7\" width=\"40\" height=\"-5\"/></g>");
    auto slots = layout.getHolderPostions({0, 0, 100, 100}, {0, 0, 100, 100});
    ASSERT_EQ(slots.size(), 1u);
    EXPECT_TRUE(std::isnan(slots[0].rect().x));
    EXPECT_EQ(slots[0].rect().width, 0);
    EXPECT_EQ(slots[0].rect().y, 0);
    EXPECT_EQ(slots[0].rect().height, 30);
}

TEST(BasePageLayout, MalformedXMLRaisesAnError) {
    // Building the layout accepts the broken text; the error comes when the holders are asked for.
    BasePageLayout broken(100, 100, 1, "<g><rect width=\"10\"");
    EXPECT_THROW(broken.getHolderPostions({0, 0, 10, 10}, {0, 0, 10, 10}), std::runtime_error);
    // Five numbers where a matrix takes six.
    BasePageLayout badMatrix(100, 100, 1, "<g><rect width=\"10\" height=\"10\" transform=\"matrix(1 0 0 1 0)\"/></g>");
    try {
        badMatrix.getHolderPostions({0, 0, 10, 10}, {0, 0, 10, 10});
        FAIL();
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "Matrix value for page layout is invalid");
    }
}

struct MatrixCase {
    const char* text;
    Matrix expected;
};

// Only "matrix" entries count. Others, such as translate and rotate, are ignored and not
// multiplied in, so text without a matrix gives the identity.
class GetMatrix : public testing::TestWithParam<MatrixCase> {};

TEST_P(GetMatrix, Table) { expectMatrix(SVGTransformUtil::getMatrix(GetParam().text), GetParam().expected); }

INSTANTIATE_TEST_SUITE_P(
    SVGTransformUtil, GetMatrix,
    testing::Values(MatrixCase{"matrix(1 0 0 1 5 5)", Matrix(1, 0, 0, 1, 5, 5)},
                    MatrixCase{"translate(5 5)", Matrix()}, MatrixCase{"", Matrix()},
                    MatrixCase{"translate(1 1) matrix(2 0 0 2 0 0)", Matrix(2, 0, 0, 2, 0, 0)},
                    // A later entry of the same name wins.
                    MatrixCase{"matrix(1 0 0 1 0 0) matrix(3 0 0 3 1 2)", Matrix(3, 0, 0, 3, 1, 2)},
                    // Separators SVG allows: commas, repeated blanks, blanks around the name.
                    MatrixCase{"matrix(1,0,0,1,0,0)", Matrix()},
                    MatrixCase{"matrix(1  0 0 1 0 0)", Matrix()},
                    MatrixCase{"  matrix( 0.5, 0 ,0, 0.5 , -3e1,4 ) ", Matrix(0.5, 0, 0, 0.5, -30, 4)},
                    MatrixCase{"rotate(30),matrix(1 0 0 1 +2 3)", Matrix(1, 0, 0, 1, 2, 3)}),
    [](const auto& info) {
        const auto& p = info.param;
        // GoogleTest wants unique names made of letters, digits and underscores. Some of the texts
        // differ only in their separators, so the index tells them apart.
        return test_support::caseName(info.index, p.text);
    });

// Five, seven and no numbers are refused, and so are six parts of which one is not a number.
TEST(SVGTransformUtil, WrongNumberOfPartsIsAnError) {
    for (const char* text : {"matrix(1 0 0 1 0)", "matrix(1 0 0 1 0 0 0)", "matrix()", "matrix(1 0 0 1 0 x)"}) {
        EXPECT_THROW(SVGTransformUtil::getMatrix(text), std::runtime_error) << text;
    }
}

TEST(SVGTransformUtil, ConvertToHolderLayout) {
    // A null node gives an empty result and no exception, so callers have to check for it.
    EXPECT_FALSE(SVGTransformUtil::convertToHolderLayout(pugi::xml_node()));
    // The nodes belong to the document, so it has to stay alive while they are read.
    pugi::xml_document doc;
    doc.load_string("<rect x=\"1\" y=\"2\" width=\"3\" height=\"4\" transform=\"matrix(2 0 0 2 0 0)\"/>");
    auto plain = SVGTransformUtil::convertToHolderLayout(doc.first_child());
    ASSERT_TRUE(plain);
    ASSERT_TRUE(plain->matrix());
    expectMatrix(*plain->matrix(), Matrix(2, 0, 0, 2, 0, 0));
    pugi::xml_document bare;
    bare.load_string("<rect width=\"3\" height=\"4\"/>");
    auto noMatrix = SVGTransformUtil::convertToHolderLayout(bare.first_child());
    ASSERT_TRUE(noMatrix);
    // No transform means no matrix, which a caller can tell from an explicit identity.
    EXPECT_FALSE(noMatrix->matrix());
}

// A group with organisers for 1, 2, 4 and 6 holders, of which the one for 2 has no layouts. The
// tests below take their expected numbers from this set.
class GroupTest : public testing::Test {
protected:
    void SetUp() override {
        // The type matters for the maincats: isMaincatExist() finds "B" in this group, but not in
        // a group of the default type given the same list.
        group.setType(PageLayoutGroupType::MAINCAT_TYPE);
        // Given out of order: the group sorts them.
        group.setLayoutOrganisers({organiser(4, {layoutOf(100, 100, 4)}), organiser(1, {BasePageLayout::fullPage()}),
                                   organiser(6, {layoutOf(300, 200, 6), layoutOf(150, 100, 6)}), organiser(2)},
                                  std::vector<std::string>{"B", "C"});
    }
    BasePageLayoutGroup group{17};
};

TEST_F(GroupTest, SortedWithBoundsAndAspect) {
    auto all = group.getLayoutOrganisers();
    ASSERT_EQ(all.size(), 4u);
    EXPECT_EQ(all[0]->numHolders(), 1);
    EXPECT_EQ(all[3]->numHolders(), 6);
    EXPECT_EQ(group.getMinHolders(), 1);
    EXPECT_EQ(group.getMaxHolders(), 6);
    EXPECT_DOUBLE_EQ(group.getAspect(), 1.5);  // the last layout of the largest organiser
    EXPECT_EQ(group.remoteId(), 17);
}

// The best organiser is the largest one that the photos can fill: 5 photos get 4 slots, not 6, and
// one photo is left over. Counts below the smallest organiser, even negative ones, get the
// smallest. For 3 photos the answer is the organiser without layouts, so a result may still have
// nothing to offer.
TEST_F(GroupTest, BestOrganiserForAPhotoCount) {
    struct Case {
        int photos, slots;
    };
    for (Case c : {Case{5, 4}, Case{6, 6}, Case{9, 6}, Case{0, 1}, Case{1, 1}, Case{3, 2}, Case{-2, 1}}) {
        auto best = group.getBestLayoutOrganiserByNumImages(c.photos);
        ASSERT_TRUE(best);
        EXPECT_EQ(best->numHolders(), c.slots) << c.photos << " photos";
    }
}

TEST_F(GroupTest, OrganisersUpToACount) {
    auto upTo3 = group.getLayoutOrganisers(3);
    ASSERT_EQ(upTo3.size(), 2u);
    EXPECT_EQ(upTo3[0]->numHolders(), 1);
    EXPECT_EQ(upTo3[1]->numHolders(), 2);
    // Zero means no limit and returns the full list, not an empty one.
    EXPECT_EQ(group.getLayoutOrganisers(0).size(), 4u);
}

TEST_F(GroupTest, TypesAndMaincats) {
    EXPECT_TRUE(group.isMaincatType());
    EXPECT_FALSE(group.isDefaultType());
    EXPECT_TRUE(group.isMaincatExist("B"));
    EXPECT_FALSE(group.isMaincatExist("A"));
    BasePageLayoutGroup defaults(1, PageLayoutGroupType::DEFAULT_TYPE);
    defaults.setLayoutOrganisers({organiser(1)}, std::vector<std::string>{"B"});
    EXPECT_FALSE(defaults.isMaincatExist("B"));
    EXPECT_TRUE(defaults.isDefaultType());
    EXPECT_TRUE(BasePageLayoutGroup(2, PageLayoutGroupType::PRODUCT_TYPE).isProductType());
}

// An empty group has no best organiser and returns null, which callers must check. Its bounds fall
// back to 1, but its aspect is NaN.
TEST(BasePageLayoutGroup, WithoutOrganisers) {
    BasePageLayoutGroup group(3);
    EXPECT_EQ(group.getBestLayoutOrganiserByNumImages(4), nullptr);
    EXPECT_EQ(group.getMinHolders(), 1);
    EXPECT_EQ(group.getMaxHolders(), 1);
    EXPECT_TRUE(std::isnan(group.getAspect()));
    // An empty largest organiser leaves the aspect as it was.
    group.setLayoutOrganisers({organiser(2, {layoutOf(40, 20, 2)})});
    // The new list replaces the old one. The maximum moves on to 3 while the aspect stays at 40 /
    // 20 = 2, so the two can come from different organisers.
    group.setLayoutOrganisers({organiser(2, {layoutOf(40, 20, 2)}), organiser(3)});
    EXPECT_DOUBLE_EQ(group.getAspect(), 2);
    EXPECT_EQ(group.getMaxHolders(), 3);
}

// The copy has its own list but points to the same layouts. Adding to one list leaves the other
// alone, whereas changing a shared layout would show in both.
TEST(PageLayoutOrganiser, CloneIsShallow) {
    auto original = organiser(2, {layoutOf(1, 1, 2)});
    auto copy = original->clone();
    EXPECT_EQ(copy->numHolders(), 2);
    EXPECT_EQ(copy->pageLayouts()[0], original->pageLayouts()[0]);
    copy->pageLayouts().push_back(layoutOf(2, 2, 2));
    EXPECT_EQ(original->pageLayouts().size(), 1u);
}
