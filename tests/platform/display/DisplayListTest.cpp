/*
 * Pins down how display objects behave as a tree and as single objects, mostly without drawing.
 * The tree tests cover child order, moving between parents, rejected calls, stage events and what
 * remains when a parent is destroyed. The others cover properties that share one underlying value,
 * such as width with scale and alpha with the colour transform, as well as masks and frame events.
 * Each test builds its own small tree, and expectations inside a test often depend on the state
 * left by the lines before.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "DisplayTestUtil.h"
#include "platform/core/FrameLoop.h"
#include "platform/display/Shape.h"
#include "platform/display/Sprite.h"

using namespace platform;

namespace {

using displaytest::box;

TEST(DisplayList, ChildOrderIsDrawingOrder) {
    auto c = std::make_shared<Sprite>();
    auto a = c->addChild(std::make_shared<Sprite>());
    auto b = c->addChild(std::make_shared<Shape>());
    // Inserting at 0 pushes the others up, so the order is under, a, b. The steps below turn it
    // into b, under, a, then under, a, b, and after the swap under, b, a.
    auto under = c->addChildAt(std::make_shared<Sprite>(), 0);
    ASSERT_EQ(c->numChildren(), 3);
    EXPECT_EQ(c->getChildAt(0), under);
    EXPECT_EQ(c->getChildIndex(a), 1);
    EXPECT_EQ(c->getChildIndex(b), 2);
    c->setChildIndex(b, 0);
    EXPECT_EQ(c->getChildAt(0), b);
    EXPECT_EQ(c->getChildAt(1), under);
    // adding an existing child again moves it to the top
    c->addChild(b);
    EXPECT_EQ(c->getChildAt(2), b);
    EXPECT_EQ(c->numChildren(), 3);
    c->swapChildren(a.get(), b.get());
    EXPECT_EQ(c->getChildAt(2), a);
    EXPECT_EQ(c->removeChild(a), a);
    EXPECT_EQ(a->parent(), nullptr);
    EXPECT_EQ(c->numChildren(), 2);
}

TEST(DisplayList, AddingToAnotherParentTakesTheChildAway) {
    auto p1 = std::make_shared<Sprite>();
    auto p2 = std::make_shared<Sprite>();
    auto child = p1->addChild(std::make_shared<Sprite>());
    // No removeChild is needed first: the child leaves p1 by itself, so it is never listed under
    // two parents.
    p2->addChild(child);
    EXPECT_EQ(p1->numChildren(), 0);
    EXPECT_EQ(child->parent(), p2.get());
    EXPECT_EQ(child->sharedParent(), p2);
}

// std::out_of_range derives from std::logic_error, so the logic_error checks would accept either
// type, while the out_of_range checks are strict about bad indexes.
TEST(DisplayList, MisuseThrows) {
    auto c = std::make_shared<Sprite>();
    auto child = c->addChild(std::make_shared<Sprite>());
    auto stranger = std::make_shared<Sprite>();
    EXPECT_THROW(c->addChild(DisplayObjectPtr()), std::logic_error);
    EXPECT_THROW(c->addChild(c), std::logic_error);
    EXPECT_THROW(child->addChild(c), std::logic_error);  // an ancestor
    EXPECT_THROW(c->addChildAt(stranger, 5), std::out_of_range);
    EXPECT_THROW(c->getChildAt(1), std::out_of_range);
    EXPECT_THROW(c->removeChild(stranger), std::logic_error);
    EXPECT_THROW(c->getChildIndex(stranger), std::logic_error);
    EXPECT_THROW(c->setChildIndex(child, 1), std::out_of_range);
    // None of the rejected calls may leave a trace, so the container still has its one child.
    EXPECT_EQ(c->numChildren(), 1);
}

TEST(DisplayList, ContainsSelfAndDescendants) {
    auto a = std::make_shared<Sprite>();
    auto b = a->addChild(std::make_shared<Sprite>());
    auto c = b->addChild(std::make_shared<Shape>());
    EXPECT_TRUE(a->contains(a));
    EXPECT_TRUE(a->contains(c));
    // Containment looks downwards only; a parent is not contained in its child.
    EXPECT_FALSE(b->contains(a.get()));
    EXPECT_FALSE(a->contains(std::make_shared<Shape>()));
}

TEST(DisplayList, StageEventsReachTheWholeSubtreeParentsFirst) {
    displaytest::StageFixture f;
    auto outer = std::make_shared<Sprite>();
    auto inner = outer->addChild(std::make_shared<Sprite>());
    std::vector<std::string> log;
    outer->addEventListener(Event::ADDED_TO_STAGE, [&](Event&) { log.push_back("outer+"); });
    inner->addEventListener(Event::ADDED_TO_STAGE, [&](Event&) {
        log.push_back("inner+");
        // The stage link is already in place when the listener runs, so a handler may use stage()
        // at once.
        EXPECT_EQ(inner->stage(), f.stage.get());
    });
    outer->addEventListener(Event::REMOVED_FROM_STAGE, [&](Event&) { log.push_back("outer-"); });
    inner->addEventListener(Event::REMOVED_FROM_STAGE, [&](Event&) {
        log.push_back("inner-");
        EXPECT_EQ(inner->stage(), f.stage.get());  // still on the stage while told
    });
    int added = 0;
    // Listens on the stage, not on outer, to show the bubbling. The count stays at 1 because inner
    // joined outer before outer was added here.
    f.stage->addEventListener(Event::ADDED, [&](Event& e) {
        ++added;
        EXPECT_EQ(e.target(), outer.get());  // "added" bubbles from the child
    });
    f.stage->addChild(outer);
    EXPECT_EQ(added, 1);
    EXPECT_EQ(inner->stage(), f.stage.get());
    EXPECT_EQ(inner->root(), outer.get());
    f.stage->removeChild(outer);
    EXPECT_EQ(inner->stage(), nullptr);
    // Parents come first in both directions; removal does not reverse the order.
    EXPECT_EQ(log, (std::vector<std::string>{"outer+", "inner+", "outer-", "inner-"}));
}

TEST(DisplayList, AddedEventWithoutStageAndChildAddedLaterJoinsTheStage) {
    displaytest::StageFixture f;
    auto holder = f.stage->addChild(std::make_shared<Sprite>());
    auto late = std::make_shared<Sprite>();
    int toStage = 0;
    late->addEventListener(Event::ADDED_TO_STAGE, [&](Event&) { ++toStage; });
    auto offStage = std::make_shared<Sprite>();
    offStage->addChild(late);
    EXPECT_EQ(toStage, 0);
    // The listener is on late, but it is late's parent that joins the stage. The event comes now,
    // not when late was added to a parent that was off the stage.
    holder->addChild(offStage);
    EXPECT_EQ(toStage, 1);
}

TEST(DisplayList, WidthAndHeightAreBoundsTimesScaleAndSettingThemScales) {
    auto s = box(50, 20);
    EXPECT_DOUBLE_EQ(s->width(), 50);
    // The scale follows from the unscaled bounds: 100 / 50 = 2.
    s->setWidth(100);
    EXPECT_DOUBLE_EQ(s->scaleX(), 2);
    EXPECT_DOUBLE_EQ(s->width(), 100);
    s->setHeight(10);
    EXPECT_DOUBLE_EQ(s->scaleY(), 0.5);
    // The scaled box measures 100 by 10, so a quarter turn makes it 10 wide and 100 high.
    s->setRotation(90);
    EXPECT_NEAR(s->width(), 10, 1e-9);  // turned: the bounds in the parent swap
    EXPECT_NEAR(s->height(), 100, 1e-9);
    auto empty = std::make_shared<Sprite>();
    // With zero bounds no scale could give a width of 40, so the request leaves the scale at 1.
    empty->setWidth(40);
    EXPECT_DOUBLE_EQ(empty->scaleX(), 1);
    EXPECT_DOUBLE_EQ(empty->width(), 0);
}

TEST(DisplayList, RotationIsNormalisedAndMatrixDecomposes) {
    auto s = std::make_shared<Sprite>();
    // Angles are kept above -180 and up to 180: 270 becomes -90, and -180 becomes 180.
    s->setRotation(270);
    EXPECT_DOUBLE_EQ(s->rotation(), -90);
    s->setRotation(-180);
    EXPECT_DOUBLE_EQ(s->rotation(), 180);
    Matrix m;
    m.scale(2, 3);
    m.rotate(M_PI / 2);
    // Translating last keeps the offset out of the scaling and turning, so x and y come back as
    // exactly 5 and 6.
    m.translate(5, 6);
    s->setMatrix(m);
    EXPECT_NEAR(s->scaleX(), 2, 1e-12);
    EXPECT_NEAR(s->scaleY(), 3, 1e-12);
    EXPECT_NEAR(s->rotation(), 90, 1e-9);
    EXPECT_DOUBLE_EQ(s->x(), 5);
    EXPECT_DOUBLE_EQ(s->y(), 6);
}

TEST(DisplayList, NumericPropertiesDriveTheObject) {
    auto s = box(10, 10);
    for (const char* name : {"x", "y", "scaleX", "scaleY", "rotation", "alpha", "rotationX", "rotationY", "z"}) {
        ASSERT_TRUE(s->hasNumericProperty(name)) << name;
        s->setNumericProperty(name, 0.5);
        EXPECT_DOUBLE_EQ(s->getNumericProperty(name), 0.5) << name;
    }
    // The loop left every property at 0.5. A turned box has different bounds in its parent, so the
    // angles go back to 0 and scaleX to 1 before the width is set; then 30 / 10 gives a scale of
    // 3.
    for (const char* name : {"rotation", "rotationX", "rotationY", "z"}) s->setNumericProperty(name, 0);
    s->setNumericProperty("scaleX", 1);
    s->setNumericProperty("width", 30);
    EXPECT_DOUBLE_EQ(s->scaleX(), 3);
    EXPECT_FALSE(s->hasNumericProperty("colour"));
    EXPECT_THROW(s->getNumericProperty("colour"), std::invalid_argument);
}

// "autoAlpha" tweens hide an object at alpha 0 through its numeric "visible".
TEST(DisplayList, VisibleIsANumericPropertyForFades) {
    auto s = box(10, 10);
    ASSERT_TRUE(s->hasNumericProperty("visible"));
    EXPECT_DOUBLE_EQ(s->getNumericProperty("visible"), 1);
    s->setNumericProperty("visible", 0);
    EXPECT_FALSE(s->visible());
    EXPECT_DOUBLE_EQ(s->getNumericProperty("visible"), 0);
    // Anything but 0 counts as shown here, so a fractional value does not hide the object.
    s->setNumericProperty("visible", 0.5);
    EXPECT_TRUE(s->visible());
}

TEST(DisplayList, ColorTransformAndAlphaShareTheAlphaMultiplier) {
    auto s = std::make_shared<Shape>();
    s->setAlpha(0.25);
    EXPECT_DOUBLE_EQ(s->colorTransform().alphaMultiplier, 0.25);
    ColorTransform ct;
    ct.setColor(0x336699);
    ct.alphaMultiplier = 0.5;
    s->setColorTransform(ct);
    EXPECT_DOUBLE_EQ(s->alpha(), 0.5);
    EXPECT_EQ(s->colorTransform().color(), 0x336699u);
    auto parent = std::make_shared<Sprite>();
    parent->setAlpha(0.5);
    parent->addChild(s);
    // The shape's own alpha is 0.5 by now, as the colour transform replaced the earlier 0.25;
    // times the parent's 0.5 that makes 0.25.
    EXPECT_DOUBLE_EQ(s->concatenatedColorTransform().alphaMultiplier, 0.25);
}

TEST(DisplayList, MaskMasksOneObjectAtATime) {
    auto m = std::make_shared<Shape>();
    auto a = std::make_shared<Sprite>();
    auto b = std::make_shared<Sprite>();
    a->setMask(m);
    EXPECT_EQ(m->maskedObject(), a.get());
    // Giving the mask to b has to update both ends: a loses its mask, and the mask points to b.
    b->setMask(m);
    EXPECT_EQ(a->mask(), nullptr);
    EXPECT_EQ(m->maskedObject(), b.get());
    b->setMask(nullptr);
    EXPECT_EQ(m->maskedObject(), nullptr);
}

TEST(DisplayList, EnterFrameReachesListenersOnAndOffTheStage) {
    ScopedVirtualClock clock;
    auto off = std::make_shared<Sprite>();
    int frames = 0;
    off->addEventListener(Event::ENTER_FRAME, [&](Event&) { ++frames; });
    for (int i = 0; i < 3; ++i) FrameLoop::main().runFrame();
    EXPECT_EQ(frames, 3);
    off.reset();  // a destroyed listener is not called
    // The listener must not keep the sprite alive; if it did, this frame would raise the count to
    // 4.
    FrameLoop::main().runFrame();
    EXPECT_EQ(frames, 3);
}

TEST(DisplayList, ChildrenOutliveTheirDestroyedParent) {
    auto child = std::make_shared<Sprite>();
    {
        auto parent = std::make_shared<Sprite>();
        parent->addChild(child);
    }
    // The parent pointer is a raw one, so it has to be cleared when the parent dies or it would
    // dangle.
    EXPECT_EQ(child->parent(), nullptr);
}

}  // namespace
