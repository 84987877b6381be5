/*
 * Pins down the arithmetic of Vector2D and the stepping of DragPath, both in screen coordinates
 * with y growing downwards. A DragPath is driven by calling step() until it returns true and
 * reading getPosition() after a step. Results are compared within 1e-9 where rounding can occur.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <stdexcept>

#include "folian/DragPath.h"
#include "folian/utils/Vector2D.h"

using folian::DragPath;
using folian::utils::Vector2D;

namespace {

void expectNear(const Vector2D& v, double x, double y) {
    EXPECT_NEAR(v.x, x, 1e-9) << v.toString();
    EXPECT_NEAR(v.y, y, 1e-9) << v.toString();
}

TEST(Vector2DTest, NormalsPointAcrossTheScreenWithYDown) {
    expectNear(Vector2D(1, 0).lhn(), 0, -1);  // up, left of a rightward direction
    expectNear(Vector2D(1, 0).rhn(), 0, 1);
}

// The vector (3, 4) has length 5, so its parts are scaled by f / 5: for f = 1 that gives 0.6 and
// 0.8. Zero collapses the vector and a negative length turns it round; neither is an error.
TEST(Vector2DTest, NormalizeScalesToTheGivenLength) {
    struct Case {
        double f, x, y;
    } cases[] = {{5, 3, 4}, {1, 0.6, 0.8}, {0, 0, 0}, {-5, -3, -4}};
    for (const auto& c : cases) {
        Vector2D v(3, 4);
        expectNear(v.normalize(c.f), c.x, c.y);
    }
    Vector2D m(3, 4);
    m.setMagnitude(10);
    expectNear(m, 6, 8);
}

// A zero vector has no direction to scale, so normalize() and setMagnitude() both throw, and the
// vector keeps its value.
TEST(Vector2DTest, NormalizingAZeroVectorFailsAndChangesNothing) {
    Vector2D v;
    try {
        v.normalize();
        FAIL();
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "Trying to normalize a vector with zero length.");
    }
    EXPECT_THROW(v.setMagnitude(2), std::invalid_argument);
    expectNear(v, 0, 0);
}

TEST(Vector2DTest, InterpolateMovesAFractionOfTheWay) {
    expectNear(Vector2D(0, 0).interpolate(Vector2D(4, 2)), 2, 1);
    expectNear(Vector2D(0, 0).interpolate(Vector2D(4, 2), 1), 4, 2);
    // Both arguments have defaults: the target is the origin and the fraction is one half.
    expectNear(Vector2D(4, 2).interpolate(), 2, 1);  // halfway to the origin
}

TEST(Vector2DTest, RotateTurnsAboutAPoint) {
    // Seen from the centre (1, 0) the point lies at (1, 0); half a turn makes that (-1, 0), which
    // is the origin.
    expectNear(Vector2D(2, 0).rotate(std::numbers::pi, Vector2D(1, 0)), 0, 0);
    expectNear(Vector2D(1, 0).rotate(std::numbers::pi / 2), 0, 1);  // clockwise on screen
}

TEST(Vector2DTest, ArithmeticAndQueries) {
    Vector2D a(3, 4);
    EXPECT_EQ(a.distance(), 5);
    EXPECT_EQ(a.magnitude(), 5);
    EXPECT_EQ(a.dot(Vector2D(2, 1)), 10);
    // 3 * 1 - 4 * 2 = -5, so swapping the operands would change the sign.
    EXPECT_EQ(a.cross(Vector2D(2, 1)), -5);
    expectNear(a.plus(Vector2D(1, 1)), 4, 5);
    expectNear(a.minus(Vector2D(1, 1)), 2, 3);
    expectNear(a.mult(2), 6, 8);
    expectNear(a.div(2), 1.5, 2);
    expectNear(a.project(Vector2D(1, 0)), 3, 0);
    expectNear(a, 3, 4);  // the copying operations left it alone
    // The "Equals" operations chain: (1, 1) becomes (4, 5), (3, 5), (6, 10) and then (1.5, 2.5).
    expectNear(Vector2D(1, 1).plusEquals(a).minusEquals(Vector2D(1, 0)).multEquals(2).divEquals(4), 1.5, 2.5);
    // Projecting onto a zero vector does not throw as normalize() does; both parts become NaN,
    // which a caller has to test for.
    const Vector2D p = a.project(Vector2D());
    EXPECT_TRUE(std::isnan(p.x) && std::isnan(p.y));
    EXPECT_EQ(Vector2D::ORIGIN, Vector2D(0, 0));
}

// The result is taken part by part, so (3, 5) is neither of the inputs. Arguments of other types,
// such as 42 and "x", are skipped.
TEST(Vector2DTest, MaxAndMinTakeOnlyVectors) {
    expectNear(Vector2D::max(Vector2D(1, 5), Vector2D(3, 2)), 3, 5);
    expectNear(Vector2D::min(Vector2D(1, 5), 42, Vector2D(3, 2), "x"), 1, 2);
    expectNear(Vector2D::max(Vector2D(1, 5)), 1, 5);
}

// Numbers get just as many digits as it takes to read the same double back, and whole numbers have
// no decimal point.
TEST(Vector2DTest, TextGivesShortestNumbers) {
    EXPECT_EQ(Vector2D(3, 4.5).toString(), "Vector2D[x=3, y=4.5]");
    EXPECT_EQ(Vector2D(0.1 + 0.2, -1).toString(), "Vector2D[x=0.30000000000000004, y=-1]");
}

TEST(DragPathTest, AStraightPathEndsOnTheStepThatReachesItsEnd) {
    const double w = 300;
    DragPath path(Vector2D(2 * w, 0), Vector2D(0, 0), DragPath::LINEAR, 1, 0.16 * w);
    int steps = 0;
    bool ended = false;
    // The path is 600 long and a step covers 0.16 * 300 = 48. As 600 / 48 = 12.5, the thirteenth
    // step would overshoot and has to stop at the end point. The limit of 100 keeps a path that
    // never ends from hanging the test.
    while (!ended && steps < 100) {
        ended = path.step();
        ++steps;
    }
    EXPECT_EQ(steps, 13);
    expectNear(path.getPosition(), 0, 0);
    EXPECT_TRUE(path.step());  // stays at the end
    expectNear(path.getPosition(), 0, 0);
}

TEST(DragPathTest, AnArchBulgesAlongItsNormalHalfway) {
    // From (0, 0) to (100, 0): the left-hand normal points up the screen.
    struct Case {
        const char* type;
        double y;
    } cases[] = {{DragPath::ARCH_LEFT, -5}, {DragPath::ARCH_RIGHT, 5}, {DragPath::LINEAR, 0}};
    for (const auto& c : cases) {
        DragPath path(Vector2D(0, 0), Vector2D(100, 0), c.type, 0.1, 50);
        // A step of 50 on a path of 100 lands exactly halfway, where the arch is 5 off the
        // straight line; the second step reaches the end, back on the line.
        EXPECT_FALSE(path.step());
        expectNear(path.getPosition(), 50, c.y);
        EXPECT_TRUE(path.step());
        expectNear(path.getPosition(), 100, 0);
    }
}

// The direction of such a path has zero length, which normalize() refuses, so the path has to cope
// without a unit vector.
TEST(DragPathTest, APathToItsOwnStartEndsAtOnce) {
    DragPath path(Vector2D(5, 5), Vector2D(5, 5), DragPath::ARCH_LEFT);
    EXPECT_TRUE(path.step());
    expectNear(path.getPosition(), 5, 5);
}

}  // namespace
