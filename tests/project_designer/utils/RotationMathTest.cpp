#include <gtest/gtest.h>

#include "support/CaseName.h"

#include <cmath>

#include "project_designer/utils/ItemRotation.h"
#include "project_designer/utils/RotationUtil.h"
#include "project_designer/utils/SizeCalculator.h"

using platform::Point;
using platform::Rectangle;
using project_designer::utils::ItemRotation;
using project_designer::utils::RotationUtil;
using project_designer::utils::SizeCalculator;

namespace {

constexpr double kTol = 1e-9;

void expectRect(const Rectangle& r, double x, double y, double w, double h, double tol = kTol) {
    EXPECT_NEAR(r.x, x, tol);
    EXPECT_NEAR(r.y, y, tol);
    EXPECT_NEAR(r.width, w, tol);
    EXPECT_NEAR(r.height, h, tol);
}

}  // namespace

TEST(SizeCalculator, Conversions) {
    EXPECT_DOUBLE_EQ(SizeCalculator::mmToPx(180, 25.4), 180);
    EXPECT_DOUBLE_EQ(SizeCalculator::pointsToPx(180, 72), 180);
    EXPECT_DOUBLE_EQ(SizeCalculator::pxToMm(180, 180), 25.4);
    EXPECT_DOUBLE_EQ(SizeCalculator::sizeToDpi(25.4, 300), 300);
    EXPECT_DOUBLE_EQ(SizeCalculator::pxToPoints(180, 180), 72);
    EXPECT_DOUBLE_EQ(SizeCalculator::mmToPx(300, 50.8), 600);
}

struct BoundsCase {
    double rotation;
    Rectangle expected;
};

class GetBounds : public testing::TestWithParam<BoundsCase> {};

// A 100 x 50 rectangle at (10, 20) turned about its own top-left corner.
TEST_P(GetBounds, AboutTheTopLeftCorner) {
    const auto& c = GetParam();
    Rectangle r = RotationUtil::getBounds({10, 20, 100, 50}, c.rotation);
    expectRect(r, c.expected.x, c.expected.y, c.expected.width, c.expected.height);
}

INSTANTIATE_TEST_SUITE_P(
    RotationUtil, GetBounds,
    testing::Values(BoundsCase{0, {10, 20, 100, 50}},
                    // Under one degree either way: unchanged.
                    BoundsCase{0.5, {10, 20, 100, 50}}, BoundsCase{-0.5, {10, 20, 100, 50}},
                    BoundsCase{90, {-40, 20, 50, 100}}, BoundsCase{180, {-90, -30, 100, 50}},
                    BoundsCase{-90, {10, -80, 50, 100}}, BoundsCase{270, {10, -80, 50, 100}},
                    // 45 degrees: width and height both (100 + 50) / sqrt(2).
                    BoundsCase{45, {10 - 50 / std::sqrt(2.0), 20, 150 / std::sqrt(2.0), 150 / std::sqrt(2.0)}}),
    [](const auto& info) {
        const auto& p = info.param;
        return test_support::caseName("turned", p.rotation);
    });

TEST(RotationUtil, ExactlyOneDegreeRotates) {
    Rectangle r = RotationUtil::getBounds({0, 0, 100, 50}, 1);
    EXPECT_GT(r.height, 50);
    EXPECT_LT(r.x, 0);
}

TEST(RotationUtil, BoundsAboutAPivotMoveTheCornerToo) {
    // Turned 90 degrees about its centre (50, 25): a 50 x 100 box centred there.
    Rectangle r = RotationUtil::getBounds({0, 0, 100, 50}, 90, Point(50, 25));
    expectRect(r, 25, -25, 50, 100);
    Rectangle half = RotationUtil::getBounds({0, 0, 100, 50}, 180, Point(0, 0));
    expectRect(half, -100, -50, 100, 50);
}

TEST(RotationUtil, RotatedPointAndCentre) {
    Point p = RotationUtil::getRotatedPoint({10, 0}, 90);
    EXPECT_NEAR(p.x, 0, kTol);
    EXPECT_NEAR(p.y, 10, kTol);
    Point q = RotationUtil::getRotatedPoint({20, 10}, 180, Point(10, 10));
    EXPECT_NEAR(q.x, 0, kTol);
    EXPECT_NEAR(q.y, 10, kTol);

    Point c0 = RotationUtil::getCenter(10, 20, 100, 50, 0);
    EXPECT_NEAR(c0.x, 60, kTol);
    EXPECT_NEAR(c0.y, 45, kTol);
    Point c90 = RotationUtil::getCenter(0, 0, 100, 50, 90);
    EXPECT_NEAR(c90.x, -25, kTol);
    EXPECT_NEAR(c90.y, 50, kTol);
}

TEST(ItemRotation, PositionAfterRotationKeepsTheCentre) {
    struct Case {
        double from, to;
    };
    for (Case c : {Case{0, 90}, Case{0, 180}, Case{90, -90}, Case{30, 47.5}, Case{270, 0}}) {
        Point p = ItemRotation::getPositionAfterRotation(12, -7, 80, 30, c.from, c.to);
        Point before = ItemRotation::getCenter(12, -7, 80, 30, c.from);
        Point after = ItemRotation::getCenter(p.x, p.y, 80, 30, c.to);
        EXPECT_NEAR(after.x, before.x, kTol) << c.from << " -> " << c.to;
        EXPECT_NEAR(after.y, before.y, kTol) << c.from << " -> " << c.to;
    }
    // The photo of the holder example: (-16.667, -25) 133.33 x 100 turned to 90.
    Point p = ItemRotation::getPositionAfterRotation(-50.0 / 3, -25, 400.0 / 3, 100, 0, 90);
    EXPECT_NEAR(p.x, 100, kTol);
    EXPECT_NEAR(p.y, -125.0 / 3, kTol);
    Point same = RotationUtil::getNextPosition({-50.0 / 3, -25, 400.0 / 3, 100}, 0, 90);
    EXPECT_NEAR(same.x, p.x, kTol);
    EXPECT_NEAR(same.y, p.y, kTol);
}

TEST(ItemRotation, CalculatePositionGrowsAboutTheCentre) {
    // Unturned: growing by 20 x 10 moves the corner by half of that.
    Point p = ItemRotation::calculatePosition({5, 5, 100, 50, 0}, 20, 10);
    EXPECT_NEAR(p.x, -5, kTol);
    EXPECT_NEAR(p.y, 0, kTol);
    // Turned 90: the own x axis points down the page.
    Point q = ItemRotation::calculatePosition({5, 5, 100, 50, 90}, 20, 10);
    EXPECT_NEAR(q.x, 10, kTol);
    EXPECT_NEAR(q.y, -5, kTol);
    // And the centre really stays.
    Point c0 = ItemRotation::getCenter(5, 5, 100, 50, 90);
    Point c1 = ItemRotation::getCenter(q.x, q.y, 120, 60, 90);
    EXPECT_NEAR(c1.x, c0.x, kTol);
    EXPECT_NEAR(c1.y, c0.y, kTol);
}
