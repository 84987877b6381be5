#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "DisplayTestUtil.h"
#include "platform/display/Bitmap.h"
#include "platform/display/BitmapData.h"
#include "platform/display/Shape.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"

using namespace platform;

namespace {

void frame(Graphics& g, double w, double h, double thickness, uint32_t color = 0x4CB481) {
    g.clear();
    g.lineStyle(thickness, color);
    g.drawRect(0, 0, w, h);
}

// --- what an outline leaves untouched

TEST(OutlineHollow, IsTheInsideOfStrokesOfUprightLinesOnly) {
    Graphics g;
    frame(g, 100, 60, 4);
    EXPECT_EQ(g.hollow(), Rectangle(2, 2, 96, 56));

    // Dashes along the sides (a highlight's dashed frame), in several runs.
    Graphics dashed;
    dashed.lineStyle(2, 0);
    for (double x = 0; x < 100; x += 10) {
        dashed.moveTo(x, 0), dashed.lineTo(x + 5, 0);
        dashed.moveTo(x, 60), dashed.lineTo(x + 5, 60);
    }
    dashed.lineStyle(3, 0);
    for (double y = 0; y < 60; y += 10) {
        dashed.moveTo(0, y), dashed.lineTo(0, y + 5);
        dashed.moveTo(100, y), dashed.lineTo(100, y + 5);
    }
    EXPECT_EQ(dashed.hollow(), Rectangle(1.5, 1, 97, 58));

    // Anything else may draw inside: none.
    const std::vector<std::pair<const char*, std::function<void(Graphics&)>>> others = {
        {"filled", [](Graphics& o) { o.lineStyle(2, 0); o.beginFill(0, 0); o.drawRect(0, 0, 50, 50); }},
        {"a slanted line", [](Graphics& o) { frame(o, 50, 50, 2); o.lineTo(50, 50); }},
        {"a curve", [](Graphics& o) { o.lineStyle(2, 0); o.drawRoundRect(0, 0, 50, 50, 10); }},
        {"a hairline", [](Graphics& o) { frame(o, 50, 50, 0); }},
        {"strokes as thick as the frame", [](Graphics& o) { frame(o, 50, 50, 50); }},
        {"triangles", [](Graphics& o) { frame(o, 50, 50, 2); o.beginFill(0); o.drawTriangles({1, 1, 9, 1, 1, 9}); }},
    };
    for (auto& [what, draw] : others) {
        Graphics o;
        draw(o);
        EXPECT_TRUE(o.hollow().isEmpty()) << what;
    }
    // A line across the middle leaves the larger side.
    frame(g, 100, 60, 2);
    g.moveTo(70, 0), g.lineTo(70, 60);
    EXPECT_EQ(g.hollow(), Rectangle(1, 1, 68, 58));
    g.clear();
    EXPECT_TRUE(g.hollow().isEmpty());
}

}  // namespace
