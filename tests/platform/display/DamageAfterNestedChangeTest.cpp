#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "DisplayTestUtil.h"
#include "platform/display/Shape.h"
#include "platform/display/Sprite.h"

using namespace platform;

namespace {

// A shape two levels down: the renderer keeps each subtree's bounds from
// frame to frame, so a change deep inside must still reach the screen.
struct Nested : displaytest::StageFixture {
    std::shared_ptr<Sprite> outer = std::make_shared<Sprite>();
    std::shared_ptr<Sprite> inner = std::make_shared<Sprite>();
    std::shared_ptr<Shape> leaf = std::make_shared<Shape>();

    Nested() : StageFixture(120, 80) {
        stage->addChild(outer);
        outer->addChild(inner);
        inner->addChild(leaf);
        drawLeaf(10, 10);
        stage->render();
    }
    void drawLeaf(double x, double y) {
        leaf->graphics().clear();
        leaf->graphics().beginFill(0xFF0000);
        leaf->graphics().drawRect(x, y, 10, 10);
    }
};

TEST(DamageAfterNestedChange, EveryKindOfChangeBelowTheTopShowsAtTheNextFrame) {
    struct Case {
        const char* what;
        std::function<void(Nested&)> change;
        int redX, redY;    // now red
        int goneX, goneY;  // red before, now background
    };
    const std::vector<Case> cases = {
        {"leaf redrawn elsewhere", [](Nested& n) { n.drawLeaf(70, 50); }, 75, 55, 15, 15},
        {"leaf moved", [](Nested& n) { n.leaf->setX(60); }, 75, 15, 15, 15},
        {"inner container scaled", [](Nested& n) { n.inner->setScaleX(4); }, 45, 15, 15, 15},
        {"outer container moved", [](Nested& n) { n.outer->setY(40); }, 15, 55, 15, 15},
        {"leaf moved to another container",
         [](Nested& n) {
             auto other = n.stage->addChild(std::make_shared<Sprite>());
             other->setX(90);
             other->addChild(n.leaf);
         },
         105, 15, 15, 15},
    };
    for (const Case& c : cases) {
        Nested n;
        ASSERT_EQ(n.at(15, 15), 0xFF0000u) << c.what;
        c.change(n);
        EXPECT_EQ(n.at(c.redX, c.redY), 0xFF0000u) << c.what;
        EXPECT_EQ(n.at(c.goneX, c.goneY), 0xFFFFFFu) << c.what;
    }
}

TEST(DamageAfterNestedChange, HiddenSubtreeShownAgainIsDrawnWhereItNowIs) {
    Nested n;
    n.inner->setVisible(false);
    EXPECT_EQ(n.at(15, 15), 0xFFFFFFu);
    n.drawLeaf(50, 30);  // changed while hidden
    n.stage->render();
    n.inner->setVisible(true);
    EXPECT_EQ(n.at(55, 35), 0xFF0000u);
    EXPECT_EQ(n.at(15, 15), 0xFFFFFFu);
}

}  // namespace
