/*
 * Checks the display geometry from the bottom up: matrices and rectangles first, then the bounds,
 * hit tests and point conversions that display objects build from them. Coordinates have y
 * pointing down; Matrix::rotate takes radians, while the rotation properties of display objects
 * take degrees. Tests that need global coordinates or pixels use a StageFixture, whose at()
 * renders before it reads, so changes made just before a pixel check are seen.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "DisplayTestUtil.h"
#include "platform/display/Bitmap.h"
#include "platform/display/BitmapData.h"
#include "platform/display/DisplayMath.h"
#include "platform/display/Shape.h"
#include "platform/display/Sprite.h"

using namespace platform;

namespace {

using displaytest::box;

// Compares within 1e-9 because turned or inverted bounds carry rounding error, and prints the
// whole rectangle when one field is off.
void expectRect(const Rectangle& r, double x, double y, double w, double h) {
    EXPECT_NEAR(r.x, x, 1e-9) << r.toString();
    EXPECT_NEAR(r.y, y, 1e-9) << r.toString();
    EXPECT_NEAR(r.width, w, 1e-9) << r.toString();
    EXPECT_NEAR(r.height, h, 1e-9) << r.toString();
}

TEST(Geometry, MatrixConcatAppliesInOrderAndInverts) {
    Matrix m;
    m.translate(10, 0);
    m.scale(2, 2);  // translate, then scale: (0,0) -> (20,0)
    EXPECT_EQ(m.transformPoint({0, 0}), Point(20, 0));
    Matrix inv = m.inverted();
    // (3, 4) goes to (26, 8) and has to come back.
    Point p = inv.transformPoint(m.transformPoint({3, 4}));
    EXPECT_NEAR(p.x, 3, 1e-12);
    EXPECT_NEAR(p.y, 4, 1e-12);
    Matrix r;
    // M_PI / 2 is itself rounded, so its cosine is tiny rather than zero and the result needs a
    // tolerance.
    r.rotate(M_PI / 2);
    Point q = r.transformPoint({1, 0});  // clockwise on screen (y down)
    EXPECT_NEAR(q.x, 0, 1e-12);
    EXPECT_NEAR(q.y, 1, 1e-12);
}

TEST(Geometry, RectangleUnionIgnoresEmptyAndIntersectionClips) {
    Rectangle a(0, 0, 10, 10), b(5, 5, 10, 10), e;
    expectRect(a.unionWith(b), 0, 0, 15, 15);
    expectRect(a.unionWith(e), 0, 0, 10, 10);
    expectRect(a.intersection(b), 5, 5, 5, 5);
    EXPECT_TRUE(a.intersection(Rectangle(20, 20, 1, 1)).isEmpty());
    // The left and top edges belong to the rectangle, the right edge does not: x = 10 is already
    // outside a width of 10 from 0.
    EXPECT_TRUE(a.contains(0, 0));
    EXPECT_FALSE(a.contains(10, 5));
}

// Touching edges do not intersect, on each of the four sides; overlapping by
// a fraction does. The rectangles are not square, so an axis mix-up shows.
TEST(Geometry, RectanglesTouchingOnAnySideDoNotIntersect) {
    const Rectangle a(10, 20, 30, 40);  // right 40, bottom 60
    struct Case {
        Rectangle other;
        bool intersects;
    };
    const Case cases[] = {
        {{0, 30, 10, 5}, false},     {{0.5, 30, 10, 5}, true},    // on the left
        {{40, 30, 10, 5}, false},    {{39.5, 30, 10, 5}, true},   // on the right
        {{15, 10, 5, 10}, false},    {{15, 10.5, 5, 10}, true},   // above
        {{15, 60, 5, 10}, false},    {{15, 59.5, 5, 10}, true},   // below
        {{0, 10, 10, 10}, false},    {{40, 60, 3, 3}, false},     // corners
        {{20, 30, 0, 10}, false},    {{20, 30, 5, 5}, true},      // empty; inside
    };
    // Each pair is asked both ways round, since the answer must not depend on which rectangle is
    // the receiver.
    for (const auto& c : cases) {
        EXPECT_EQ(a.intersects(c.other), c.intersects) << c.other.toString();
        EXPECT_EQ(c.other.intersects(a), c.intersects) << c.other.toString();
    }
}

TEST(Geometry, HitTestObjectByBoundsOnly) {
    auto parent = std::make_shared<Sprite>();
    auto a = box(30, 40, 10, 20);
    auto touching = box(10, 5, 0, 30);  // ends where a begins
    auto overlapping = box(10, 5, 0.5, 30);
    // All three share one parent and no stage is involved. In the parent, a covers x from 10 to
    // 40, touching ends at exactly 10, and overlapping ends at 10.5.
    for (auto& child : {a, touching, overlapping}) parent->addChild(child);
    EXPECT_FALSE(a->hitTestObject(*touching));
    EXPECT_FALSE(touching->hitTestObject(*a));
    EXPECT_TRUE(a->hitTestObject(*overlapping));
    EXPECT_TRUE(overlapping->hitTestObject(*a));
}

TEST(Geometry, BoundsInOtherSpacesIncludeEveryTransformOnTheWay) {
    auto root = std::make_shared<Sprite>();
    auto mid = root->addChild(std::make_shared<Sprite>());
    mid->setX(100);
    mid->setScaleX(2);
    auto leaf = mid->addChild(box(10, 20, 5, 0));
    expectRect(leaf->getBounds(leaf.get()), 0, 0, 10, 20);
    expectRect(leaf->getBounds(mid.get()), 5, 0, 10, 20);
    // The leaf's x of 5 is doubled and then shifted by mid: 100 + 2 * 5 = 110, and its width of 10
    // becomes 20.
    expectRect(leaf->getBounds(root.get()), 110, 0, 20, 20);
    // The same way in reverse: the leaf is the only thing drawn under root, so the bounds map back
    // to its own rectangle.
    expectRect(root->getBounds(leaf.get()), 0, 0, 10, 20);
    expectRect(mid->getBounds(root.get()), 110, 0, 20, 20);
    // turned a quarter about its own origin
    leaf->setRotation(90);
    // A quarter turn sends (x, y) to (-y, x), so the 10 x 20 box covers x from -20 to 0 and y from
    // 0 to 10; the leaf's own x of 5 then moves the left edge to -15. In root that edge is 100 + 2
    // * -15 = 70.
    expectRect(leaf->getBounds(mid.get()), -15, 0, 20, 10);
    expectRect(leaf->getBounds(root.get()), 70, 0, 40, 10);
}

TEST(Geometry, LocalAndGlobalPointsRoundTrip) {
    displaytest::StageFixture f;
    auto a = f.stage->addChild(std::make_shared<Sprite>());
    a->setX(10);
    a->setY(20);
    a->setRotation(30);
    a->setScaleX(1.5);
    auto b = a->addChild(std::make_shared<Sprite>());
    b->setX(7);
    // The scroll rectangle's origin shifts the content of b, so the way back must undo that shift
    // as well as the parent's turn and uneven scale.
    b->setScrollRect(Rectangle(3, 4, 50, 50));
    Point g = b->localToGlobal({1, 2});
    Point l = b->globalToLocal(g);
    EXPECT_NEAR(l.x, 1, 1e-9);
    EXPECT_NEAR(l.y, 2, 1e-9);
    auto plain = f.stage->addChild(std::make_shared<Sprite>());
    plain->setX(40);
    plain->setY(50);
    // With whole-number moves only there is no rounding, so exact values can be expected here.
    EXPECT_EQ(plain->localToGlobal({1, 1}), Point(41, 51));
    EXPECT_EQ(plain->globalToLocal({40, 50}), Point(0, 0));
}

TEST(Geometry, ScrollRectShiftsAndClipsTheContent) {
    displaytest::StageFixture f;
    f.stage->setQuality(StageQuality::Low);
    auto view = f.stage->addChild(std::make_shared<Sprite>());
    view->setX(10);
    view->setY(10);
    auto content = view->addChild(std::make_shared<Sprite>());
    content->graphics().beginFill(0xFF0000);
    content->graphics().drawRect(0, 0, 100, 100);
    content->graphics().beginFill(0x0000FF);
    // The lower half is painted over the red, so content rows 50 to 100 are blue.
    content->graphics().drawRect(0, 50, 100, 50);
    view->setScrollRect(Rectangle(0, 40, 30, 20));
    // the window shows content rows 40..60 at stage rows 10..30
    EXPECT_EQ(f.at(15, 12), 0xFF0000u);
    // With the view at y = 10 scrolled by 40, stage row 25 is content row 25 - 10 + 40 = 55, in
    // the blue half; row 12 is content row 42, still red.
    EXPECT_EQ(f.at(15, 25), 0x0000FFu);
    EXPECT_EQ(f.at(45, 15), 0xFFFFFFu);  // clipped at the window's width
    EXPECT_EQ(f.at(15, 35), 0xFFFFFFu);  // and height
    // sizes are the window's
    EXPECT_DOUBLE_EQ(view->width(), 30);
    EXPECT_DOUBLE_EQ(view->height(), 20);
    // points inside map through the shift
    EXPECT_EQ(content->localToGlobal({0, 40}), Point(10, 10));
    // and hit tests see only the window
    EXPECT_TRUE(view->hitTestPoint(15, 25, true));
    // The content does reach this far down, but the window ends at stage row 30.
    EXPECT_FALSE(view->hitTestPoint(15, 35, true));
    // scrolling moves the content
    view->setScrollRect(Rectangle(0, 0, 30, 20));
    // Unscrolled, the same stage row 25 is content row 15, which is red.
    EXPECT_EQ(f.at(15, 25), 0xFF0000u);
}

TEST(Geometry, HitTestPointByBoundsAndByShape) {
    displaytest::StageFixture f;
    auto s = f.stage->addChild(std::make_shared<Sprite>());
    s->graphics().beginFill(0);
    s->graphics().drawCircle(50, 50, 20);
    s->setX(0);
    EXPECT_TRUE(s->hitTestPoint(32, 32, false));
    // The point is inside the circle's bounding box, which starts at 30, but 18 away from the
    // centre on both axes, about 25.5 in all and beyond the radius of 20.
    EXPECT_FALSE(s->hitTestPoint(32, 32, true));
    EXPECT_TRUE(s->hitTestPoint(50, 50, true));
    // children count, and rotation is honoured
    auto holder = f.stage->addChild(std::make_shared<Sprite>());
    // The holder draws nothing itself, so any hit on it comes from this child.
    holder->addChild(box(40, 10));
    holder->setX(50);
    holder->setRotation(90);  // the bar now runs down from (50, 0), 10 wide to the left
    EXPECT_TRUE(holder->hitTestPoint(45, 30, true));
    EXPECT_FALSE(holder->hitTestPoint(55, 30, true));
    Rectangle b = holder->getBounds(f.stage.get());
    expectRect(b, 40, 0, 10, 40);
}

TEST(Geometry, MaskLimitsHitTestsByShape) {
    displaytest::StageFixture f;
    auto s = f.stage->addChild(box(100, 100));
    auto m = f.stage->addChild(std::make_shared<Shape>());
    m->graphics().beginFill(0);
    m->graphics().drawRect(0, 0, 50, 50);
    s->setMask(m);
    EXPECT_TRUE(s->hitTestPoint(25, 25, true));
    // The point is inside the 100 x 100 box but beyond the 50 x 50 mask.
    EXPECT_FALSE(s->hitTestPoint(75, 75, true));
}

TEST(Geometry, BitmapBoundsAreItsPixels) {
    auto bd = std::make_shared<BitmapData>(30, 20);
    auto b = std::make_shared<Bitmap>(bd);
    b->setScaleX(2);
    EXPECT_DOUBLE_EQ(b->width(), 60);
    EXPECT_DOUBLE_EQ(b->height(), 20);
    // The bitmap is not touched here: its size follows the data it shows, so disposing of that
    // data leaves it with no width.
    bd->dispose();
    EXPECT_DOUBLE_EQ(b->width(), 0);
}

TEST(Geometry, PerspectiveTurnNarrowsAnObjectSeenEdgeOn) {
    displaytest::StageFixture f(400, 400);
    auto pivot = f.stage->addChild(std::make_shared<Sprite>());
    pivot->setX(200);
    pivot->setY(200);
    // Offset by half its size, so the face is centred on the pivot and turns about its own
    // vertical middle line.
    auto face = pivot->addChild(box(100, 100, -50, -50));
    EXPECT_NEAR(pivot->width(), 100, 1e-9);
    pivot->setRotationY(60);
    // cos 60 = 0.5, and perspective makes the near edge longer than the far one
    Rectangle b = pivot->getBounds(f.stage.get());
    // The wide tolerance leaves room for perspective, which enlarges the near half and shrinks the
    // far one, so the width is not exactly 100 * 0.5.
    EXPECT_NEAR(b.width, 50, 3);
    EXPECT_GT(b.height, 100);
    pivot->setRotationY(90);
    EXPECT_LT(pivot->getBounds(f.stage.get()).width, 1);
    // the projection centre on the pivot: a point on the axis stays put
    f.stage->setPerspectiveProjection(PerspectiveProjection(10, Point(200, 200)));
    pivot->setRotationY(45);
    // The face sits at (-50, -50), so its local (50, 50) is the pivot's origin, on the turning
    // axis and at the projection centre.
    Point c = face->localToGlobal({50, 50});
    EXPECT_NEAR(c.x, 200, 1e-6);
    EXPECT_NEAR(c.y, 200, 1e-6);
    // This point is 40 left of the axis, so the turn gives it depth, and converting back has to
    // undo the perspective as well as the rotation.
    Point l = face->globalToLocal(face->localToGlobal({10, 20}));
    EXPECT_NEAR(l.x, 10, 1e-6);
    EXPECT_NEAR(l.y, 20, 1e-6);
}

}  // namespace
