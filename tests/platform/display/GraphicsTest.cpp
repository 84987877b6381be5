/*
 * Draws with Graphics commands and checks the outcome as pixel colours on a stage, as computed
 * bounds and as hit tests. Most tests go through a fixture whose shape already sits on a
 * low-quality stage, so they issue commands and read pixels straight away. The outline comparison
 * instead builds a new stage for each picture, since it needs antialiased edges and two separate
 * arrangements of shapes. The last group maps small textures onto triangles and checks colour
 * transforms and refused argument lists.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "DisplayTestUtil.h"
#include "platform/display/BitmapData.h"
#include "platform/display/Shape.h"
#include "platform/display/Sprite.h"

using namespace platform;
using displaytest::StageFixture;

namespace {

// The StageFixture base is constructed before the shape member and the constructor body, so the
// stage exists by the time the body uses it. GoogleTest makes a new fixture for each test, and no
// drawing carries over.
struct GraphicsTest : ::testing::Test, StageFixture {
    std::shared_ptr<Shape> shape = std::make_shared<Shape>();
    GraphicsTest() {
        stage->setQuality(StageQuality::Low);  // crisp edges for exact pixels
        stage->addChild(shape);
    }
    Graphics& g() { return shape->graphics(); }
};

TEST_F(GraphicsTest, SolidFillCoversItsRectangleOnly) {
    g().beginFill(0xFF0000);
    g().drawRect(10, 20, 30, 40);
    g().endFill();
    // The rectangle covers pixels 10 to 39 across and 20 to 59 down: its right edge 10 + 30 = 40
    // and its bottom edge 20 + 40 = 60 are already outside.
    EXPECT_EQ(at(10, 20), 0xFF0000u);
    EXPECT_EQ(at(39, 59), 0xFF0000u);
    EXPECT_EQ(at(40, 20), 0xFFFFFFu);
    EXPECT_EQ(at(10, 60), 0xFFFFFFu);
}

TEST_F(GraphicsTest, FillAlphaBlendsOverTheBackground) {
    g().beginFill(0x000000, 0.5);
    g().drawRect(0, 0, 50, 50);
    // Half-covering black over the white stage gives about 255 * 0.5 = 128, or 0x80, in each
    // channel; the tolerance of 2 leaves room for rounding.
    EXPECT_TRUE(displaytest::near(at(25, 25), 0x808080, 2)) << displaytest::hex(at(25, 25));
}

TEST_F(GraphicsTest, FillIsClosedIndependentlyOfTheStroke) {
    // An open outline: the fill closes back to the start, the stroke does not.
    g().lineStyle(2, 0x0000FF);
    g().beginFill(0x00FF00);
    g().moveTo(10, 10);
    g().lineTo(90, 10);
    g().lineTo(90, 90);
    g().lineTo(10, 90);
    g().endFill();
    EXPECT_EQ(at(50, 50), 0x00FF00u);
    EXPECT_EQ(at(50, 10), 0x0000FFu);  // stroked top edge
    EXPECT_EQ(at(90, 50), 0x0000FFu);  // stroked right edge
    EXPECT_EQ(at(10, 50), 0x00FF00u);  // the closing left edge is filled, not stroked
}

// The style is changed twice after the move without another moveTo, so the second segment must
// start where the first ended, at (50, 20), and the first must keep its red.
TEST_F(GraphicsTest, LineStyleChangesBetweenSegmentsOfOnePath) {
    g().moveTo(10, 20);
    g().lineStyle(4, 0xFF0000);
    g().lineTo(50, 20);
    g().lineStyle(4, 0x0000FF);
    g().lineTo(90, 20);
    EXPECT_EQ(at(30, 20), 0xFF0000u);
    EXPECT_EQ(at(70, 20), 0x0000FFu);
}

TEST_F(GraphicsTest, MovesBreakTheStrokeButNotTheFill) {
    // A dashed top edge traced inside a fill, as the border drawing does.
    g().beginFill(0x00FF00);
    g().lineStyle(2, 0x000000);
    g().moveTo(10, 10);
    g().lineTo(30, 10);
    g().moveTo(50, 10);  // gap
    g().lineTo(90, 10);
    g().lineTo(90, 90);
    g().lineTo(10, 90);
    g().lineTo(10, 10);
    g().endFill();
    EXPECT_EQ(at(20, 10), 0x000000u);  // dash
    EXPECT_NE(at(40, 10), 0x000000u);  // gap: not stroked
    // The 2-wide stroke spans y 9 to 11, so y 12 lies clear of it and shows whether the fill
    // ignored the move.
    EXPECT_EQ(at(40, 12), 0x00FF00u);  // but filled right under it
    EXPECT_EQ(at(50, 50), 0x00FF00u);
}

TEST_F(GraphicsTest, LaterFillsCoverEarlierStrokes) {
    g().lineStyle(6, 0x000000);
    g().beginFill(0xFF0000);
    g().drawRect(10, 10, 40, 40);
    g().endFill();
    g().lineStyle();
    g().beginFill(0x0000FF);
    g().drawRect(30, 30, 40, 40);
    g().endFill();
    // The 6-wide stroke on the edge at x = 50 spans 47 to 53. Since (50, 40) is also inside the
    // second rectangle, which covers 30 to 70 both ways, blue there proves that fills and strokes
    // are painted in the order they were drawn, rather than all strokes last.
    EXPECT_EQ(at(50, 40), 0x0000FFu);  // the first rectangle's right edge lies under the second fill
    EXPECT_EQ(at(10, 30), 0x000000u);
}

TEST_F(GraphicsTest, InvisibleFillCountsForBoundsAndHitTests) {
    g().beginFill(0, 0);
    g().drawRect(0, 0, 80, 60);
    g().endFill();
    // Asking for the bounds in the shape's own coordinate space leaves its position and scale out
    // of the result.
    EXPECT_EQ(shape->getBounds(shape.get()), Rectangle(0, 0, 80, 60));
    EXPECT_DOUBLE_EQ(shape->width(), 80);
    EXPECT_TRUE(shape->hitTestPoint(40, 30, true));
    EXPECT_EQ(at(40, 30), 0xFFFFFFu);  // and draws nothing
}

TEST_F(GraphicsTest, BoundsOfShapesAndStrokes) {
    struct Case {
        const char* name;
        std::function<void(Graphics&)> draw;
        Rectangle bounds;
        Rectangle withStrokes;
    } cases[] = {
        {"circle", [](Graphics& gr) { gr.beginFill(1); gr.drawCircle(50, 40, 20); }, {30, 20, 40, 40}, {30, 20, 40, 40}},
        {"ellipse", [](Graphics& gr) { gr.beginFill(1); gr.drawEllipse(10, 10, 60, 20); }, {10, 10, 60, 20}, {10, 10, 60, 20}},
        {"stroked rect", [](Graphics& gr) { gr.lineStyle(4, 0); gr.drawRect(10, 10, 20, 20); }, {10, 10, 20, 20}, {8, 8, 24, 24}},
        {"quadratic curve", [](Graphics& gr) { gr.beginFill(1); gr.moveTo(0, 0); gr.curveTo(50, 100, 100, 0); }, {0, 0, 100, 50}, {0, 0, 100, 50}},
        {"round rect", [](Graphics& gr) { gr.beginFill(1); gr.drawRoundRect(5, 5, 50, 30, 10); }, {5, 5, 50, 30}, {5, 5, 50, 30}},
    };
    for (auto& c : cases) {
        // A Graphics on its own, without shape or stage, is enough to compute bounds.
        Graphics gr;
        c.draw(gr);
        Rectangle b = gr.bounds(false), s = gr.bounds(true);
        // Curve extremes come out of floating-point arithmetic, so they are compared within a tiny
        // tolerance instead of exactly.
        EXPECT_NEAR(b.x, c.bounds.x, 1e-9) << c.name;
        EXPECT_NEAR(b.y, c.bounds.y, 1e-9) << c.name;
        EXPECT_NEAR(b.width, c.bounds.width, 1e-9) << c.name;
        EXPECT_NEAR(b.height, c.bounds.height, 1e-9) << c.name;
        EXPECT_NEAR(s.width, c.withStrokes.width, 1e-9) << c.name;
        EXPECT_NEAR(s.x, c.withStrokes.x, 1e-9) << c.name;
    }
}

TEST_F(GraphicsTest, HitTestByShapeFollowsTheOutline) {
    g().beginFill(0xFF0000);
    g().drawCircle(50, 50, 40);
    EXPECT_TRUE(shape->hitTestPoint(50, 50, true));
    // The distance from the centre is 36 * sqrt(2), about 50.9, which is more than the radius of
    // 40, while both coordinates exceed the bounds' start at 10.
    EXPECT_FALSE(shape->hitTestPoint(14, 14, true));  // inside the bounds, outside the circle
    EXPECT_TRUE(shape->hitTestPoint(14, 14, false));
    // even-odd: a hole
    g().drawCircle(50, 50, 10);
    // The second circle belongs to the same fill, as no beginFill came between, so a point inside
    // both outlines is crossed twice and counts as outside.
    EXPECT_FALSE(shape->hitTestPoint(50, 50, true));
}

TEST_F(GraphicsTest, BitmapFillTilesFromTheOriginThroughItsMatrix) {
    // The tile is blue apart from its red top-left pixel, so the colour at a point tells which
    // texel was picked there.
    auto tile = std::make_shared<BitmapData>(2, 2, false, 0xFF0000FF);
    tile->setPixel32(0, 0, 0xFFFF0000);
    g().beginBitmapFill(tile);
    g().drawRect(0, 0, 10, 10);
    EXPECT_EQ(at(0, 0), 0xFF0000u);
    EXPECT_EQ(at(1, 0), 0x0000FFu);
    EXPECT_EQ(at(4, 4), 0xFF0000u);  // repeated
    EXPECT_EQ(at(5, 4), 0x0000FFu);
    g().clear();
    Matrix m;
    m.scale(5, 5);
    g().beginBitmapFill(tile, m);
    g().drawRect(0, 0, 20, 20);
    // With each texel 5 pixels wide, x 4 falls in texel 0 and x 6 in texel 1; x 11 falls in texel
    // 2, which wraps round to texel 0 and is red again.
    EXPECT_EQ(at(4, 4), 0xFF0000u);
    EXPECT_EQ(at(6, 4), 0x0000FFu);
    EXPECT_EQ(at(11, 11), 0xFF0000u);
}

TEST_F(GraphicsTest, LinearGradientRunsAcrossItsBox) {
    Matrix m;
    m.createGradientBox(100, 100);
    g().beginGradientFill(GradientType::Linear, {0x000000, 0xFFFFFF}, {1, 1}, {0, 255}, m);
    g().drawRect(0, 0, 100, 100);
    // Over a box 100 wide, the pixel at x 2 is about 2.5% along, near 6 of 255, and the one at 97
    // about 97.5%, near 249. The limits 16 and 240 leave room for a gradient that is computed in
    // steps.
    uint32_t left = at(2, 50), mid = at(50, 50), right = at(97, 50);
    EXPECT_LT(left & 0xFF, 16u);
    EXPECT_GT(right & 0xFF, 240u);
    EXPECT_NEAR(double(mid & 0xFF), 128.0, 8.0);
}

TEST_F(GraphicsTest, ClearRemovesTheDrawing) {
    g().beginFill(0xFF0000);
    g().drawRect(0, 0, 100, 100);
    // Reading a pixel before clear() makes sure the red has really been drawn, so the white read
    // afterwards shows an update and not an empty start.
    EXPECT_EQ(at(5, 5), 0xFF0000u);
    g().clear();
    EXPECT_EQ(at(5, 5), 0xFFFFFFu);
    EXPECT_TRUE(g().empty());
    EXPECT_TRUE(shape->getBounds(shape.get()).isEmpty());
}

TEST_F(GraphicsTest, HairlineStaysOnePixelUnderScale) {
    // Thickness 0 asks for a hairline. A stroke of width 1 would become 8 pixels thick under this
    // scale.
    g().lineStyle(0, 0x000000);
    g().moveTo(0, 10);
    g().lineTo(10, 10);
    shape->setScaleX(8);
    shape->setScaleY(8);
    // y 10 scaled to 80: one device pixel thick
    int dark = 0;
    // The scan runs down column 40, which the line crosses because it reaches from 0 to 80 once
    // scaled. The 20 rows around y 80 leave room to notice a stroke that is too thick or slightly
    // displaced.
    for (int y = 70; y < 90; ++y)
        if (at(40, y) != 0xFFFFFFu) ++dark;
    EXPECT_EQ(dark, 1);
}

}  // namespace

namespace {

// Rounded corners take ellipse diameters; circles and ellipses fill their
// outline only, drawn and hit alike.
TEST_F(GraphicsTest, RoundedCornersCirclesAndEllipsesFollowTheirOutline) {
    g().beginFill(0xFF0000);
    g().drawRoundRect(10, 10, 60, 40, 20);  // corner radius 10
    // A new beginFill without an endFill starts a separate fill, so the three figures get their
    // own colours and do not cut holes into each other.
    g().beginFill(0x00FF00);
    g().drawCircle(50, 80, 10);
    g().beginFill(0x0000FF);
    g().drawEllipse(75, 10, 20, 60);
    g().endFill();
    // The points sit close to the outlines. The top-left corner arc has its centre at (20, 20) and
    // radius 10: pixel (11, 11), taken at its middle, is about 12.0 away and stays white, while
    // (13, 13) is about 9.2 away and is red.
    struct Case {
        int x, y;
        uint32_t colour;
    } cases[] = {
        {11, 11, 0xFFFFFF}, {68, 48, 0xFFFFFF},  // cut-off corners
        {13, 13, 0xFF0000}, {20, 11, 0xFF0000},  // inside the corner arc, on the straight edge
        {40, 30, 0xFF0000}, {69, 30, 0xFF0000},
        {50, 80, 0x00FF00}, {50, 71, 0x00FF00}, {42, 72, 0xFFFFFF},  // circle centre, top, outside the arc
        {85, 40, 0x0000FF}, {85, 12, 0x0000FF}, {77, 14, 0xFFFFFF},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(at(c.x, c.y), c.colour) << c.x << "," << c.y;
        // The hit test is asked at the middle of the pixel, hence the 0.5. White stands for "no
        // hit", which works because none of the three fills is white.
        EXPECT_EQ(shape->hitTestPoint(c.x + 0.5, c.y + 0.5, true), c.colour != 0xFFFFFF) << c.x << "," << c.y;
    }
}

TEST_F(GraphicsTest, RadialGradientRunsFromTheCentreOutwards) {
    Matrix m;
    // The box starts at (10, 10) and is 80 wide, so the gradient's centre is (50, 50) and its last
    // colour is reached 40 away.
    m.createGradientBox(80, 80, 0, 10, 10);
    g().beginGradientFill(GradientType::Radial, {0xFF0000, 0x0000FF}, {1, 1}, {0, 255}, m);
    g().drawRect(10, 10, 80, 80);
    EXPECT_TRUE(displaytest::near(at(50, 50), 0xFF0000, 8)) << displaytest::hex(at(50, 50));
    EXPECT_TRUE(displaytest::near(at(50, 89), 0x0000FF, 12)) << displaytest::hex(at(50, 89));
    EXPECT_TRUE(displaytest::near(at(11, 11), 0x0000FF, 2)) << displaytest::hex(at(11, 11));  // padded beyond
    // At about 20 of 40 from the centre, red and blue are mixed, so both channels have to be well
    // above zero.
    uint32_t mid = at(50, 70);
    EXPECT_GT(mid & 0xFF, 0x40u) << displaytest::hex(mid);
    EXPECT_GT((mid >> 16) & 0xFF, 0x40u) << displaytest::hex(mid);
}

}  // namespace

namespace {

// A fill and its strokes drawn by one shape come out exactly as the fill and
// the strokes drawn by two shapes, one over the other (antialiased, turned).
TEST(GraphicsOutline, FillAndStrokeOfOneShapeMatchThemDrawnApart) {
    struct Case {
        const char* what;
        std::function<void(Graphics&)> outline;
        double fillAlpha;
    };
    const std::vector<Case> cases = {
        {"round rectangle", [](Graphics& g) { g.drawRoundRect(4, 6, 50, 30, 16); }, 0.8},
        {"circle", [](Graphics& g) { g.drawCircle(30, 30, 20); }, 1},
        {"ellipse", [](Graphics& g) { g.drawEllipse(5, 10, 50, 24); }, 1},
        {"rectangle", [](Graphics& g) { g.drawRect(8, 8, 40, 30); }, 1},
        {"invisible fill", [](Graphics& g) { g.drawRoundRect(4, 6, 50, 30, 16); }, 0},
        {"open outline",
         [](Graphics& g) {
             g.moveTo(5, 5);
             g.lineTo(50, 10);
             g.curveTo(60, 40, 20, 45);
         },
         1},
        {"outline broken by a move",
         [](Graphics& g) {
             g.moveTo(5, 5);
             g.lineTo(50, 5);
             g.moveTo(50, 40);
             g.lineTo(5, 40);
             g.lineTo(5, 5);
         },
         1},
        {"closed by hand",
         [](Graphics& g) {
             g.moveTo(10, 10);
             g.lineTo(50, 12);
             g.lineTo(30, 45);
             g.lineTo(10, 10);
         },
         1},
    };
    // Builds the same picture in one of two ways. With apart false, one shape carries both line
    // style and fill; with apart true, a second shape added later, and therefore above the first,
    // repeats the outline with the stroke alone. Both get the same position and turn, so any pixel
    // that differs comes from how fill and stroke are combined.
    auto picture = [](const Case& c, bool apart) {
        StageFixture f(70, 60);
        auto place = [&](std::shared_ptr<Shape> s) {
            s->setX(6);
            s->setY(4);
            // Turning by 12 degrees takes even the plain rectangle's edges off the pixel grid, so
            // they have partly covered pixels too.
            s->setRotation(12);
            f.stage->addChild(s);
            return s;
        };
        auto first = place(std::make_shared<Shape>());
        Graphics& g = first->graphics();
        if (!apart) g.lineStyle(3, 0x203040);
        g.beginFill(0xC04020, c.fillAlpha);
        c.outline(g);
        g.endFill();
        if (apart) {
            Graphics& stroke = place(std::make_shared<Shape>())->graphics();
            stroke.lineStyle(3, 0x203040);
            c.outline(stroke);
        }
        return f.stage->snapshot();
    };
    for (const Case& c : cases) {
        auto together = picture(c, false), apart = picture(c, true);
        long differing = 0;
        for (int y = 0; y < 60; ++y)
            for (int x = 0; x < 70; ++x)
                if (together->getPixel32(x, y) != apart->getPixel32(x, y)) ++differing;
        // No tolerance is given: one differing pixel fails the case, and the count shows how far
        // apart the two pictures are.
        EXPECT_EQ(differing, 0) << c.what;
    }
}

}  // namespace

namespace {

// A 2 x 2 texture: red, green on top; blue, white below.
std::shared_ptr<BitmapData> quadrants() {
    auto t = std::make_shared<BitmapData>(2, 2, false, 0xFFFFFFFF);
    t->setPixel32(0, 0, 0xFFFF0000);
    t->setPixel32(1, 0, 0xFF00FF00);
    t->setPixel32(0, 1, 0xFF0000FF);
    return t;
}

// Two triangles making the square (x, y, size), texture corners mapped to its corners.
void texturedSquare(Graphics& g, double x, double y, double size) {
    // The corners are listed as top left, top right, bottom left, bottom right. The indices form
    // the triangles 0 1 2 and 1 3 2, which share the diagonal from top right to bottom left, and
    // the last list gives one u, v pair per corner in the same order.
    g.drawTriangles({x, y, x + size, y, x, y + size, x + size, y + size}, {0, 1, 2, 1, 3, 2},
                    {0, 0, 1, 0, 0, 1, 1, 1});
}

TEST_F(GraphicsTest, TrianglesMapTheBitmapByTheirTextureCoordinates) {
    g().beginBitmapFill(quadrants(), std::nullopt, false);
    texturedSquare(g(), 10, 10, 40);
    g().endFill();
    // The square runs from 10 to 50, so each texel covers 20 pixels and the sample points 15 and
    // 45 lie well inside their quadrants, away from the seam at 30 and from the shared diagonal.
    EXPECT_EQ(at(15, 15), 0xFF0000u);
    EXPECT_EQ(at(45, 15), 0x00FF00u);
    EXPECT_EQ(at(15, 45), 0x0000FFu);
    EXPECT_EQ(at(45, 45), 0xFFFFFFu);
    EXPECT_EQ(at(5, 5), 0xFFFFFFu);  // the stage colour outside
    EXPECT_EQ(g().bounds(), Rectangle(10, 10, 40, 40));
    EXPECT_TRUE(g().hitTest(20, 40));
    EXPECT_FALSE(g().hitTest(55, 20));

    // Turned by a quarter: the texture's top-left corner lands at the top right.
    g().clear();
    g().beginBitmapFill(quadrants(), std::nullopt, false);
    // The first corner, with texture coordinates (0, 0), is now at (50, 10), and the second, with
    // (1, 0), at (50, 50): red appears at the top right, green below it and blue at the top left.
    g().drawTriangles({50, 10, 50, 50, 10, 10, 10, 50}, {0, 1, 2, 1, 3, 2}, {0, 0, 1, 0, 0, 1, 1, 1});
    EXPECT_EQ(at(45, 15), 0xFF0000u);
    EXPECT_EQ(at(45, 45), 0x00FF00u);
    EXPECT_EQ(at(15, 15), 0x0000FFu);
}

TEST_F(GraphicsTest, TrianglesShrunkToAPointDrawNothing) {
    g().beginBitmapFill(quadrants(), std::nullopt, false);
    // An empty index list takes the points three at a time in the order given. Here they coincide,
    // so the triangle has no area and no usable mapping from points to texture.
    g().drawTriangles({30, 30, 30, 30, 30, 30}, {}, {0, 0, 1, 0, 0, 1});
    EXPECT_EQ(at(30, 30), 0xFFFFFFu);
    EXPECT_FALSE(g().hitTest(30, 30));
}

TEST_F(GraphicsTest, AddedColourWhitensTexturedTrianglesOnly) {
    auto grey = std::make_shared<BitmapData>(4, 4, false, 0xFF404040);
    // On a black stage, an added colour that spilled outside the triangles would show up at (30,
    // 30).
    stage->setColor(0x000000);
    g().beginBitmapFill(grey, std::nullopt, false);
    texturedSquare(g(), 0, 0, 20);
    shape->setColorTransform(ColorTransform(1, 1, 1, 1, 100, 50, 0));
    // Each channel starts at 0x40 = 64: red becomes 64 + 100 = 164 = 0xA4, green 64 + 50 = 114 =
    // 0x72, and blue stays 0x40.
    EXPECT_EQ(at(10, 10), 0xA47240u);
    EXPECT_EQ(at(30, 30), 0x000000u);
    // Any other recolouring goes through an offscreen copy, with the same rule.
    shape->setColorTransform(ColorTransform(2, 1, 1, 1, -0x10, 0, 0));
    // Red is multiplied first and then shifted: 64 * 2 - 16 = 112 = 0x70.
    EXPECT_EQ(at(10, 10), 0x704040u);
}

// The refused lists are, in turn: an odd number of coordinates, two points where a triangle needs
// three, an index 3 when the points are numbered 0 to 2, and a single texture pair for three
// points. Nine texture values for three points are accepted as three per point.
TEST_F(GraphicsTest, TriangleListsThatDoNotFitAreRefused) {
    EXPECT_THROW(g().drawTriangles({0, 0, 1}), std::invalid_argument);
    EXPECT_THROW(g().drawTriangles({0, 0, 1, 0}), std::invalid_argument);
    EXPECT_THROW(g().drawTriangles({0, 0, 1, 0, 0, 1}, {0, 1, 3}), std::invalid_argument);
    EXPECT_THROW(g().drawTriangles({0, 0, 1, 0, 0, 1}, {}, {0, 0}), std::invalid_argument);
    EXPECT_NO_THROW(g().drawTriangles({0, 0, 1, 0, 0, 1}, {}, {0, 0, 1, 1, 0, 1, 0, 1, 1}));  // u, v, t
}

}  // namespace
