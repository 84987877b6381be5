/*
 * Checks the bounds a Graphics reports, and the screen area a redraw reports as changed, after its
 * drawing has been altered. The first test walks one Shape through a list of changes that build on
 * each other and compares bounds with and without strokes against worked-out rectangles. The
 * second renders a Sprite, redraws it elsewhere and looks at the regions the next render returns.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "DisplayTestUtil.h"
#include "platform/display/Shape.h"
#include "platform/display/Sprite.h"

using namespace platform;

namespace {

// std::to_string prints six decimals, so two rectangles compare equal here when they agree to that
// many places, and a mismatch prints both in full.
std::string text(const Rectangle& r) {
    return std::to_string(r.x) + "," + std::to_string(r.y) + " " + std::to_string(r.width) + "x" +
           std::to_string(r.height);
}

// Bounds are asked for after every step, so a bound kept from before a change
// shows as a wrong answer at the next step.
TEST(GraphicsBounds, FollowEveryChangeOfTheDrawing) {
    struct Step {
        const char* what;
        std::function<void(Graphics&)> change;
        Rectangle withStrokes, withoutStrokes;
    };
    // A stroke of width 4 reaches 2 beyond its line: the line from (0, 100) to (50, 100) moves the
    // left edge to -2 and the bottom to 102, hence height 82 from y 20. The cubic curve peaks
    // halfway at (100 + 3 * 200 + 3 * 200 + 100) / 8 = 175, not at its control points' 200, giving
    // height 155, or 157 with the stroke.
    const std::vector<Step> steps = {
        {"filled rectangle", [](Graphics& g) { g.beginFill(0xFF0000); g.drawRect(10, 20, 30, 40); },
         {10, 20, 30, 40}, {10, 20, 30, 40}},
        {"line out of the fill", [](Graphics& g) { g.lineTo(100, 20); }, {10, 20, 90, 40}, {10, 20, 90, 40}},
        {"fill ended", [](Graphics& g) { g.endFill(); }, {10, 20, 90, 40}, {10, 20, 90, 40}},
        {"thick stroke below", [](Graphics& g) { g.lineStyle(4, 0); g.moveTo(0, 100); g.lineTo(50, 100); },
         {-2, 20, 102, 82}, {0, 20, 100, 80}},
        {"cubic curve bulging down", [](Graphics& g) { g.cubicCurveTo(60, 200, 70, 200, 80, 100); },
         {-2, 20, 102, 157}, {0, 20, 100, 155}},
        {"no more stroking", [](Graphics& g) { g.lineStyle(); g.lineTo(0, 300); }, {-2, 20, 102, 157}, {0, 20, 100, 155}},
        {"cleared", [](Graphics& g) { g.clear(); }, {}, {}},
        {"circle after clearing", [](Graphics& g) { g.beginFill(0); g.drawCircle(5, 6, 4); }, {1, 2, 8, 8}, {1, 2, 8, 8}},
    };
    Shape shape;
    Graphics& g = shape.graphics();
    for (const Step& step : steps) {
        step.change(g);
        // Asked twice: the second answer comes from what the first kept.
        for (int ask = 0; ask < 2; ++ask) {
            EXPECT_EQ(text(g.bounds(true)), text(step.withStrokes)) << step.what;
            EXPECT_EQ(text(g.bounds(false)), text(step.withoutStrokes)) << step.what;
        }
    }
}

TEST(GraphicsBounds, RedrawnShapeDamagesItsOldAndItsNewArea) {
    displaytest::StageFixture f;
    auto s = f.stage->addChild(std::make_shared<Sprite>());
    s->graphics().beginFill(0x00FF00);
    s->graphics().drawRect(10, 10, 20, 20);
    // This render puts the first rectangle on the surface; without it there would be no old area
    // for the second render to report.
    f.stage->render();
    s->graphics().clear();
    s->graphics().beginFill(0x00FF00);
    s->graphics().drawRect(60, 10, 20, 20);
    const auto regions = f.stage->render();
    Rectangle all;
    for (const Rectangle& r : regions) all = all.unionWith(r);
    EXPECT_TRUE(all.containsRect({10, 10, 20, 20})) << text(all);
    EXPECT_TRUE(all.containsRect({60, 10, 20, 20})) << text(all);
    EXPECT_EQ(displaytest::rgb(f.stage->surface(), 15, 15), 0xFFFFFFu);
    EXPECT_EQ(displaytest::rgb(f.stage->surface(), 65, 15), 0x00FF00u);
}

}  // namespace
