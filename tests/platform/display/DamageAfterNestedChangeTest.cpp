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

// A shape that draws its red square the first time anyone asks for its
// bounds, as a placeholder draws its transparent fill: the stage asks while
// it goes through the objects changed since the last frame.
class DrawnWhenAsked : public Shape {
public:
    Rectangle contentBounds(bool withStrokes) const override {
        if (!drawn_) {
            drawn_ = true;
            auto& g = const_cast<DrawnWhenAsked*>(this)->graphics();
            g.beginFill(0xFF0000);
            g.drawRect(0, 0, 10, 10);
        }
        return Shape::contentBounds(withStrokes);
    }

private:
    mutable bool drawn_ = false;
};

TEST(DamageAfterNestedChange, AnObjectDrawnWhileTheStageAsksForItsBoundsIsDrawnAndFollowedLater) {
    displaytest::StageFixture f(120, 80);
    auto lazy = std::make_shared<DrawnWhenAsked>();
    f.stage->addChild(lazy);
    // Many objects changed in the same frame: the stage's list of them is
    // full when the lazy one queues itself again, so the list moves.
    for (int i = 0; i < (1 << 14) - 1; ++i) f.stage->addChild(displaytest::box(1, 1, 119, 79));
    ASSERT_EQ(f.at(5, 5), 0xFF0000u);
    lazy->setX(60);
    EXPECT_EQ(f.at(65, 5), 0xFF0000u) << "the move is drawn";
    EXPECT_EQ(f.at(5, 5), 0xFFFFFFu);
    lazy->setY(50);
    EXPECT_EQ(f.at(65, 55), 0xFF0000u) << "and so is the next";
}

}  // namespace
