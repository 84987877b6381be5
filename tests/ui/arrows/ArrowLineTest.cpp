#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

#include "ui/UITestSupport.h"
#include "ui/display/ArrowDisplay.h"
#include "ui/display/PlaceholderDisplay.h"
#include "ui/layout/ArrowLayout.h"
#include "ui/layout/ArrowLayoutUtil.h"
#include "ui/style/ArrowStyle.h"
#include "ui/view/ArrowLine.h"
#include "ui/view/Placeholder.h"

using ui::display::ArrowDisplay;
using ui::geom::Point;
using ui::layout::ArrowLayout;
using ui::layout::ArrowLayoutUtil;
using ui::style::ArrowStyle;
using ui::view::ArrowLine;

namespace {

std::shared_ptr<ArrowStyle> arrowStyle(int arm = 0, int gap = 5) {
    auto s = std::make_shared<ArrowStyle>();
    s->arrowSize = arm;
    s->gap = gap;
    s->color = 0xFF0000;
    return s;
}

// The arrow drawn from `from` to `to` by a bare display.
struct Drawn {
    std::shared_ptr<ArrowDisplay> display = std::make_shared<ArrowDisplay>();
    ArrowLayout layout;
    Drawn(Point from, Point to, bool verticalFirst, const ArrowStyle& style) {
        layout.fromPoint = from;
        layout.toPoint = to;
        layout.verticalFirst = verticalFirst;
        display->update(layout, &style);
    }
    // The drawing's extent in the display's own space, strokes excluded.
    platform::Rectangle shape() const { return display->getRect(display.get()); }
};

class ArrowTest : public ui_test::UITest {};

}  // namespace

TEST_F(ArrowTest, DistancesBeyondTwoGapsAreShortenedByThem) {
    struct Case {
        int dx;
        double width;
        double originX;
    };
    // gap 5: 8 stays, 30 becomes 20, -30 becomes -20; the origin moves one gap
    // toward the tip.
    for (const Case& c : {Case{8, 8, 105}, Case{30, 20, 105}, Case{-30, 20, 95}}) {
        Drawn d({100, 50}, {100 + c.dx, 50}, false, *arrowStyle());
        EXPECT_DOUBLE_EQ(d.display->x(), c.originX) << c.dx;
        EXPECT_DOUBLE_EQ(d.display->y(), 50);
        EXPECT_DOUBLE_EQ(d.shape().width, c.width) << c.dx;
    }
}

TEST_F(ArrowTest, HeadArmsAreCutToWholePixels) {
    struct Case {
        int arm;
        double along;
        double across;
    };
    // 10 x cos 30 = 8.66 -> 8, 10 x sin 30 = 4.999.. -> 4; 12 -> 10, 5; 20 -> 17, 9
    for (const Case& c : {Case{10, 8, 4}, Case{12, 10, 5}, Case{20, 17, 9}}) {
        Drawn d({0, 0}, {110, 0}, false, *arrowStyle(c.arm));
        const auto r = d.shape();
        EXPECT_EQ(d.display->headDirection(), ArrowDisplay::HEAD_RIGHT);
        EXPECT_DOUBLE_EQ(r.height, 2 * c.across) << c.arm;
        EXPECT_DOUBLE_EQ(r.y, -c.across) << c.arm;
        EXPECT_DOUBLE_EQ(r.width, 100) << c.arm;  // the arms stay behind the tip
        // A vertical-first arrow without horizontal run points right: its
        // arms reach `along` behind the tip.
        Drawn bare({0, 0}, {0, 110}, true, *arrowStyle(c.arm));
        EXPECT_DOUBLE_EQ(bare.shape().x, -c.along) << c.arm;
    }
    // Pointing down, the arms rise `along` above the tip.
    Drawn down({0, 0}, {0, 110}, false, *arrowStyle(10));
    EXPECT_EQ(down.display->headDirection(), ArrowDisplay::HEAD_DOWN);
    EXPECT_DOUBLE_EQ(down.shape().x, -4);
    EXPECT_DOUBLE_EQ(down.shape().width, 8);
}

TEST_F(ArrowTest, ElbowsAndHeadDirections) {
    Drawn verticalFirst({0, 0}, {100, 100}, true, *arrowStyle(10));
    EXPECT_EQ(verticalFirst.display->headDirection(), ArrowDisplay::HEAD_RIGHT);
    Drawn horizontalFirstDown({0, 0}, {100, 100}, false, *arrowStyle(10));
    EXPECT_EQ(horizontalFirstDown.display->headDirection(), ArrowDisplay::HEAD_DOWN);
    Drawn up({0, 100}, {-100, 0}, false, *arrowStyle(10));
    EXPECT_EQ(up.display->headDirection(), ArrowDisplay::HEAD_UP);
    Drawn left({100, 0}, {0, 0}, false, *arrowStyle(10));
    EXPECT_EQ(left.display->headDirection(), ArrowDisplay::HEAD_LEFT);
    // A vertical elbow keeps the whole shortening at the tip end.
    EXPECT_DOUBLE_EQ(horizontalFirstDown.shape().height, 90);
    EXPECT_DOUBLE_EQ(horizontalFirstDown.shape().width, 90 + 4);  // the arms reach beside the tip
}

TEST_F(ArrowTest, ArrowLineWithoutATipDrawsNothing) {
    startEngine();
    auto line = std::make_shared<ArrowLine>(std::make_shared<ArrowLayout>(200, 200), arrowStyle(10));
    engine().addContentViewAt(line);
    ASSERT_TRUE(line->arrowDisplay());
    EXPECT_EQ(line->arrowDisplay()->graphics().commandCount(), 0u);
    line->updateTo({10, 10}, {10, 150});
    frames(1);
    EXPECT_GT(line->arrowDisplay()->graphics().commandCount(), 0u);
    EXPECT_EQ(line->arrowLayout().toPoint, Point(10, 150));
    EXPECT_THROW(ArrowLine(std::make_shared<ui::layout::Layout>(), nullptr), std::invalid_argument);
    EXPECT_THROW(ArrowLine(std::make_shared<ArrowLayout>(), std::make_shared<ui::style::Style>()),
                 std::invalid_argument);
}

TEST_F(ArrowTest, DestinationsAroundTheSource) {
    const platform::Rectangle source(100, 100, 100, 50);
    struct Case {
        platform::Rectangle dest;
        Point from;
        Point to;
        bool verticalFirst;
    };
    const Case cases[] = {
        // below right: from the bottom middle to the left middle, vertical first
        {{300, 300, 100, 50}, {150, 150}, {300, 325}, true},
        // wholly above and right: from the right middle to the bottom middle
        {{300, 0, 100, 50}, {200, 125}, {350, 50}, false},
        // level and right: straight at the middle of the vertical overlap
        {{300, 110, 100, 50}, {200, 130}, {300, 130}, false},
        // below left: bottom middle to right middle, vertical first
        {{-100, 300, 100, 50}, {150, 150}, {0, 325}, true},
        // above left: left middle to bottom middle
        {{-100, 0, 100, 50}, {100, 125}, {-50, 50}, false},
        // straight below: the middle of the horizontal overlap
        {{120, 300, 100, 50}, {160, 150}, {160, 300}, false},
        // straight above
        {{120, -100, 100, 50}, {160, 100}, {160, -50}, false},
    };
    for (const Case& c : cases) {
        auto result = ArrowLayoutUtil::getDestCoord(source, c.dest);
        ASSERT_TRUE(result) << c.dest.x << "," << c.dest.y;
        EXPECT_EQ(result->from, c.from) << c.dest.x << "," << c.dest.y;
        EXPECT_EQ(result->to, c.to) << c.dest.x << "," << c.dest.y;
        EXPECT_EQ(result->verticalFirst.value_or(false), c.verticalFirst) << c.dest.x << "," << c.dest.y;
    }
    EXPECT_FALSE(ArrowLayoutUtil::getDestCoord(source, {150, 120, 100, 50}));
    // Overlapping by less than a quarter of the smaller width still counts as right.
    auto slight = ArrowLayoutUtil::getDestCoord(source, {180, 300, 100, 50});
    ASSERT_TRUE(slight);
    EXPECT_TRUE(slight->verticalFirst.value_or(false));
}

TEST_F(ArrowTest, StraightVerticalArrowIsShiftedRightByOneGap) {
    auto coords = ArrowLayoutUtil::getDestCoord({100, 100, 100, 50}, {120, 300, 100, 50});
    ASSERT_TRUE(coords);
    ArrowStyle style;
    style.arrowSize = 10;
    ArrowLayout layout;
    layout.fromPoint = coords->from;
    layout.toPoint = coords->to;
    ArrowDisplay display;
    display.update(layout, &style);
    EXPECT_DOUBLE_EQ(display.x(), 160 + 5);
    EXPECT_EQ(display.headDirection(), ArrowDisplay::HEAD_DOWN);
}

TEST_F(ArrowTest, CloningAnArrowStyleKeepsEveryField) {
    auto s = arrowStyle(12, 7);
    s->thickness = 4;
    s->alpha = 0.5;
    auto copy = std::dynamic_pointer_cast<ArrowStyle>(s->clone());
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->arrowSize, 12);
    EXPECT_EQ(copy->gap, 7);
    EXPECT_EQ(copy->thickness, 4);
    EXPECT_EQ(copy->color, 0xFF0000);
    EXPECT_EQ(copy->alpha, 0.5);
    EXPECT_TRUE(copy->assignField("arrowSize", 3));
    EXPECT_EQ(copy->arrowSize, 3);
    auto layout = std::make_shared<ArrowLayout>(10, 10);
    layout->toPoint = Point(1, 2);
    layout->verticalFirst = true;
    auto clone = std::dynamic_pointer_cast<ArrowLayout>(layout->clone());
    ASSERT_TRUE(clone);
    EXPECT_EQ(clone->toPoint, Point(1, 2));
    EXPECT_TRUE(clone->verticalFirst);
}

TEST_F(ArrowTest, PlaceholderContainerSitsInsideThePadding) {
    startEngine();
    auto layout = ui_test::fixedLayout(100, 60);
    layout->padding = ui::geom::makeBounds(10, 10, 10, 10);
    auto placeholder = std::make_shared<ui::view::Placeholder>(layout, nullptr);
    auto container = placeholder->container();
    ASSERT_TRUE(container);
    EXPECT_EQ(container->width(), 80);  // sized at construction
    EXPECT_EQ(container->height(), 40);
    engine().addContentViewAt(placeholder);
    EXPECT_EQ(placeholder->renderedView(), container);
    EXPECT_DOUBLE_EQ(container->x(), placeholder->frame().x() + 10);
    EXPECT_DOUBLE_EQ(container->y(), placeholder->frame().y() + 10);
    // Asking for the bounds before any background covers the padding too.
    auto bounds = container->getBounds(container.get());
    EXPECT_DOUBLE_EQ(bounds.width, 100);
    EXPECT_DOUBLE_EQ(bounds.height, 60);
    EXPECT_DOUBLE_EQ(bounds.x, -10);
    // Content put in by others stays across renders.
    auto drawing = std::make_shared<platform::Shape>();
    container->addChild(drawing);
    placeholder->invalidateDisplay();
    frames(1);
    EXPECT_EQ(drawing->parent(), container.get());
}

TEST_F(ArrowTest, TheTwoSidesAreNotMirrorImages) {
    const platform::Rectangle source(100, 100, 100, 50);  // tolerances: 25 across, 12.5 up and down
    struct Case {
        platform::Rectangle dest;
        Point from;
        Point to;
        bool verticalFirst;
    };
    const Case cases[] = {
        // Right and above, overlapping the source's top by 10: it must clear the
        // top entirely, so this is a straight arrow at the overlap's middle.
        {{300, 60, 100, 50}, {200, 105}, {300, 105}, false},
        // Left and above by the same overlap: less than 12.5 still counts as
        // above, from the left middle to the bottom middle.
        {{-100, 60, 100, 50}, {100, 125}, {-50, 110}, false},
        // Level and left: straight, from the source's left to the destination's right.
        {{-100, 110, 100, 50}, {100, 130}, {0, 130}, false},
    };
    for (const Case& c : cases) {
        auto result = ArrowLayoutUtil::getDestCoord(source, c.dest);
        ASSERT_TRUE(result) << c.dest.x << "," << c.dest.y;
        EXPECT_EQ(result->from, c.from) << c.dest.x << "," << c.dest.y;
        EXPECT_EQ(result->to, c.to) << c.dest.x << "," << c.dest.y;
        EXPECT_EQ(result->verticalFirst.value_or(false), c.verticalFirst) << c.dest.x << "," << c.dest.y;
    }
}

TEST_F(ArrowTest, EdgePointsAreCutTowardZero) {
    // Half pixels on both sides of zero: -50.5 becomes -50, 125.5 becomes 125.
    auto result = ArrowLayoutUtil::getDestCoord({-101, -101, 101, 51}, {100, 100, 100, 51});
    ASSERT_TRUE(result);
    EXPECT_EQ(result->from, Point(-50, -50));
    EXPECT_EQ(result->to, Point(100, 125));
    EXPECT_TRUE(result->verticalFirst.value_or(false));
}
