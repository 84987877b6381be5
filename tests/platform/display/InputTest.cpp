/*
 * Feeds pointer, gesture, key and text input into a stage and checks which objects hear about it,
 * in what order and with which values. The tests build small trees of named boxes, attach
 * listeners that append one line per call to a shared log, and compare that log with the expected
 * lines. Where timing matters, as for swipes, they move the fixture's clock by hand. Focus,
 * dragging and removal during dispatch are covered by the last tests.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DisplayTestUtil.h"
#include "platform/display/KeyboardEvent.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/Shape.h"
#include "platform/display/Sprite.h"
#include "platform/display/TransformGestureEvent.h"

using namespace platform;

namespace {

// The box is drawn from its own origin and then placed by x and y, so local coordinates start at 0
// in its corner. It is returned without a parent; the test adds it where needed.
std::shared_ptr<Sprite> box(const std::string& name, double x, double y, double w, double h) {
    auto s = std::make_shared<Sprite>();
    s->setName(name);
    s->graphics().beginFill(0x808080);
    s->graphics().drawRect(0, 0, w, h);
    s->setX(x);
    s->setY(y);
    return s;
}

// Gives "?" for a null pointer as well as for a dispatcher that is not a display object, as the
// cast yields null in both cases. The stage gets a fixed name, whatever its own name is.
std::string nameOf(EventDispatcher* d) {
    auto* o = dynamic_cast<DisplayObject*>(d);
    if (!o) return "?";
    if (dynamic_cast<Stage*>(o)) return "stage";
    return o->name();
}

struct InputTest : ::testing::Test, displaytest::StageFixture {
    std::vector<std::string> log;
    // Each call logs "type:listening object<target", for example "mouseDown:scroller<item" when a
    // press on item is heard by scroller. The type is captured as a bare pointer, so it must be a
    // constant that outlives the listener.
    void listen(const std::shared_ptr<DisplayObject>& o, const char* type) {
        o->addEventListener(type, [this, type](Event& e) {
            log.push_back(std::string(type) + ":" + nameOf(e.currentTarget()) + "<" + nameOf(e.target()));
        });
    }
    void listenStage(const char* type) {
        stage->addEventListener(type, [this, type](Event& e) {
            log.push_back(std::string(type) + ":stage<" + nameOf(e.target()));
        });
    }
};

TEST_F(InputTest, PressGoesToTheTopmostObjectAndBubblesToTheStage) {
    auto scroller = stage->addChild(box("scroller", 0, 0, 100, 100));
    auto item = scroller->addChild(box("item", 10, 10, 30, 30));
    auto cover = stage->addChild(box("cover", 60, 60, 40, 40));
    listen(scroller, MouseEvent::MOUSE_DOWN);
    listen(item, MouseEvent::MOUSE_DOWN);
    listenStage(MouseEvent::MOUSE_DOWN);
    stage->pointerDown(20, 20);
    EXPECT_EQ(log, (std::vector<std::string>{"mouseDown:item<item", "mouseDown:scroller<item", "mouseDown:stage<item"}));
    log.clear();
    stage->pointerDown(70, 70);  // the cover lies above the scroller
    // The cover is a sibling of the scroller, not its child, so the press bubbles from the cover
    // straight to the stage and the scroller hears nothing, although it also lies under the point.
    EXPECT_EQ(log, (std::vector<std::string>{"mouseDown:stage<cover"}));
    log.clear();
    stage->pointerDown(200, 200);  // outside everything: the stage
    EXPECT_EQ(log, (std::vector<std::string>{"mouseDown:stage<stage"}));
}

TEST_F(InputTest, EventsCarryStageAndLocalCoordinates) {
    auto outer = stage->addChild(box("outer", 10, 20, 80, 80));
    auto inner = outer->addChild(box("inner", 5, 5, 50, 50));
    inner->setScaleX(2);
    double lx = -1, ly = -1, sx = -1, sy = -1;
    // The listener sits on the outer box while the press hits the inner one, which shows that
    // local coordinates are given in the target's space and not in the listener's. Vertically
    // there is no scale: 45 - 20 - 5 = 20.
    outer->addEventListener(MouseEvent::MOUSE_DOWN, [&](Event& e) {
        auto& m = static_cast<MouseEvent&>(e);
        lx = m.localX();
        ly = m.localY();
        sx = m.stageX();
        sy = m.stageY();
    });
    stage->pointerDown(35, 45);
    EXPECT_DOUBLE_EQ(sx, 35);
    EXPECT_DOUBLE_EQ(sy, 45);
    EXPECT_DOUBLE_EQ(lx, 10);  // in the target's (inner's) space: (35-10-5)/2
    EXPECT_DOUBLE_EQ(ly, 20);
    EXPECT_DOUBLE_EQ(inner->mouseX(), 10);
}

TEST_F(InputTest, MouseChildrenAndMouseEnabledSteerTheTarget) {
    auto container = stage->addChild(box("container", 0, 0, 100, 100));
    auto child = container->addChild(box("child", 10, 10, 30, 30));
    auto under = std::make_shared<Sprite>();
    under->setName("under");
    under->graphics().beginFill(0);
    under->graphics().drawRect(0, 0, 100, 100);
    // Index 0 puts this sprite behind the container, where it receives whatever the container lets
    // through.
    stage->addChildAt(under, 0);
    listenStage(MouseEvent::MOUSE_DOWN);
    struct Case {
        bool mouseChildren, mouseEnabled;
        const char* onChild;
        const char* onContainer;
    } cases[] = {
        {true, true, "child", "container"},
        {false, true, "container", "container"},
        {true, false, "child", "under"},
        {false, false, "under", "under"},
    };
    for (auto& c : cases) {
        container->setMouseChildren(c.mouseChildren);
        container->setMouseEnabled(c.mouseEnabled);
        log.clear();
        stage->pointerDown(20, 20);
        stage->pointerDown(80, 80);
        ASSERT_EQ(log.size(), 2u);
        EXPECT_EQ(log[0], std::string("mouseDown:stage<") + c.onChild) << c.mouseChildren << c.mouseEnabled;
        EXPECT_EQ(log[1], std::string("mouseDown:stage<") + c.onContainer) << c.mouseChildren << c.mouseEnabled;
    }
}

TEST_F(InputTest, AnObjectTakingNoInputGivesItToWhatLiesBeneathElseToItsNearestContainerTakingInput) {
    stage->addChild(box("under", 0, 0, 100, 100));
    auto row = stage->addChild(std::make_shared<Sprite>());  // no graphics of its own
    row->setName("row");
    auto icon = row->addChild(box("icon", 40, 0, 10, 20));
    // The label covers x 0 to 50 and the icon 40 to 50, so a press at (45, 10) meets both, with
    // the label on top, and one at (10, 10) meets the label alone.
    auto label = row->addChild(box("label", 0, 0, 50, 20));  // above the icon
    label->setMouseEnabled(false);
    listenStage(MouseEvent::MOUSE_DOWN);
    struct Case {
        bool rowChildren, rowEnabled;
        const char* onLabel;
        const char* onIcon;
    } cases[] = {
        {true, true, "row", "icon"},
        {false, true, "row", "row"},
        {true, false, "under", "icon"},
        {false, false, "under", "under"},
    };
    for (const Case& c : cases) {
        row->setMouseChildren(c.rowChildren);
        row->setMouseEnabled(c.rowEnabled);
        log.clear();
        stage->pointerDown(10, 10);
        stage->pointerDown(45, 10);
        EXPECT_EQ(log, (std::vector<std::string>{std::string("mouseDown:stage<") + c.onLabel,
                                                 std::string("mouseDown:stage<") + c.onIcon}))
            << c.rowChildren << c.rowEnabled;
    }
}

TEST_F(InputTest, ShapesGiveTheirInputToTheParentAndInvisibleObjectsTakeNone) {
    auto holder = stage->addChild(std::make_shared<Sprite>());
    holder->setName("holder");
    auto shape = holder->addChild(std::make_shared<Shape>());
    shape->graphics().beginFill(0, 0);  // an invisible fill still takes the pointer
    shape->graphics().drawRect(0, 0, 50, 50);
    listenStage(MouseEvent::MOUSE_DOWN);
    stage->pointerDown(10, 10);
    // Hiding the holder hides the shape inside it as well, so the same press now reaches the
    // stage.
    holder->setVisible(false);
    stage->pointerDown(10, 10);
    EXPECT_EQ(log, (std::vector<std::string>{"mouseDown:stage<holder", "mouseDown:stage<stage"}));
}

TEST_F(InputTest, ScrollRectAndMaskLimitWhereObjectsAreHit) {
    auto view = stage->addChild(box("view", 0, 0, 100, 100));
    view->setScrollRect(Rectangle(0, 0, 50, 50));
    auto masked = stage->addChild(box("masked", 60, 0, 40, 100));
    auto m = stage->addChild(std::make_shared<Shape>());
    m->graphics().beginFill(0);
    m->graphics().drawRect(60, 0, 40, 20);
    // The mask shape lies above the masked box and covers the point (70, 10), yet the press there
    // is expected on the box: while serving as a mask, the shape limits the hit area without
    // taking the press.
    masked->setMask(m);
    listenStage(MouseEvent::MOUSE_DOWN);
    stage->pointerDown(10, 10);
    stage->pointerDown(10, 70);  // outside the window
    stage->pointerDown(70, 10);
    stage->pointerDown(70, 50);  // outside the mask
    EXPECT_EQ(log, (std::vector<std::string>{"mouseDown:stage<view", "mouseDown:stage<stage", "mouseDown:stage<masked",
                                             "mouseDown:stage<stage"}));
}

TEST_F(InputTest, ReleaseAndClickAndRollOut) {
    auto button = stage->addChild(box("button", 0, 0, 50, 50));
    auto label = button->addChild(box("label", 10, 10, 20, 20));
    // The pointer positions below lie on the label, which now passes its input on, so the log
    // names the button throughout and moving onto the label does not count as leaving the button.
    label->setMouseEnabled(false);
    for (auto t : {MouseEvent::MOUSE_UP, MouseEvent::CLICK, MouseEvent::ROLL_OUT, MouseEvent::ROLL_OVER}) listen(button, t);
    listenStage(MouseEvent::MOUSE_UP);
    stage->pointerMove(20, 20);
    stage->pointerDown(20, 20);
    // The release is 5 pixels away from the press but on the same object, which is enough for a
    // click. The click comes after the release has bubbled up to the stage.
    stage->pointerUp(25, 25);
    EXPECT_EQ(log, (std::vector<std::string>{"rollOver:button<button", "mouseUp:button<button", "mouseUp:stage<button",
                                             "click:button<button"}));
    log.clear();
    stage->pointerDown(20, 20);
    stage->pointerMove(80, 80);  // leaves the button
    stage->pointerUp(80, 80);    // released on the stage: no click
    EXPECT_EQ(log, (std::vector<std::string>{"rollOut:button<button", "mouseUp:stage<stage"}));
    log.clear();
    stage->pointerMove(20, 20);
    // When the pointer leaves the stage altogether there is no new object under it, but the button
    // must still be told that it was left.
    stage->pointerLeave();
    EXPECT_EQ(log, (std::vector<std::string>{"rollOver:button<button", "rollOut:button<button"}));
}

TEST_F(InputTest, RollOutGoesToEveryObjectLeftButNotToTheOnesStillUnder) {
    auto outer = stage->addChild(box("outer", 0, 0, 100, 100));
    auto a = outer->addChild(box("a", 0, 0, 40, 40));
    auto b = outer->addChild(box("b", 50, 50, 40, 40));
    for (auto& o : {std::static_pointer_cast<DisplayObject>(outer), std::static_pointer_cast<DisplayObject>(a),
                    std::static_pointer_cast<DisplayObject>(b)})
        listen(o, MouseEvent::ROLL_OUT);
    stage->pointerMove(10, 10);
    // The pointer moves from one child to the other inside the outer box, so the outer box remains
    // under it and must stay out of the log.
    stage->pointerMove(60, 60);
    EXPECT_EQ(log, (std::vector<std::string>{"rollOut:a<a"}));
}

TEST_F(InputTest, SwipeIsDerivedFromPointerMotion) {
    std::vector<TransformGestureEvent> swipes;
    // The event is copied into the list, because the reference is for use during the call and the
    // values are checked after the dispatch has ended.
    stage->addEventListener(TransformGestureEvent::GESTURE_SWIPE,
                            [&](Event& e) { swipes.push_back(static_cast<TransformGestureEvent&>(e)); });
    stage->pointerDown(50, 80);
    for (int i = 1; i <= 5; ++i) {
        clock.advance(10);
        stage->pointerMove(50, 80 - i * 10);  // 10 px every 10 ms upwards: 1000 px/s
    }
    stage->pointerUp(50, 30);
    ASSERT_EQ(swipes.size(), 1u);
    EXPECT_EQ(swipes[0].offsetX(), 0);
    // The offsets give the direction as -1, 0 or 1, with upwards negative because y grows
    // downwards. The velocity carries the same sign: -50 pixels in 50 ms is -1000 pixels per
    // second.
    EXPECT_EQ(swipes[0].offsetY(), -1);
    EXPECT_NEAR(swipes[0].velocityY(), -1000, 1e-6);
    EXPECT_NEAR(swipes[0].velocity(), 1000, 1e-6);
    // a slow drag is no swipe
    stage->pointerDown(10, 50);
    for (int i = 1; i <= 5; ++i) {
        clock.advance(100);
        // 10 pixels in 100 ms is 100 pixels per second, a tenth of the first motion over the same
        // distance. The count must stay at the one swipe recorded before.
        stage->pointerMove(10 + i * 10, 50);
    }
    stage->pointerUp(60, 50);
    EXPECT_EQ(swipes.size(), 1u);
    // nor is a quick short flick, or one that stops before the release
    stage->pointerDown(10, 50);
    clock.advance(10);
    stage->pointerMove(15, 50);
    stage->pointerUp(15, 50);
    stage->pointerDown(10, 50);
    clock.advance(10);
    stage->pointerMove(70, 50);
    // The pointer covered 60 pixels in 10 ms, but 300 ms of rest follow, so it is no longer moving
    // when released.
    clock.advance(300);
    stage->pointerUp(70, 50);
    EXPECT_EQ(swipes.size(), 1u);
}

TEST_F(InputTest, ZoomAndRotateGesturesReachTheObjectUnderThem) {
    auto page = stage->addChild(box("page", 0, 0, 100, 100));
    std::vector<std::string> seen;
    page->addEventListener(TransformGestureEvent::GESTURE_ZOOM, [&](Event& e) {
        auto& g = static_cast<TransformGestureEvent&>(e);
        // to_string gives "1.100000", and cutting it to four characters leaves "1.10", which keeps
        // the expected texts short and free of trailing digits.
        seen.push_back(g.phase() + ":" + std::to_string(g.scaleX()).substr(0, 4) + "@" + std::to_string(int(g.localX())));
    });
    page->addEventListener(TransformGestureEvent::GESTURE_ROTATE, [&](Event& e) {
        seen.push_back("rotate " + std::to_string(int(static_cast<TransformGestureEvent&>(e).rotation())));
    });
    stage->gestureZoom("begin", 40, 40, 1, 1);
    stage->gestureZoom("update", 40, 40, 1.1, 1.1);
    stage->gestureZoom("end", 40, 40, 1, 1);
    stage->gestureRotate("update", 40, 40, 15);
    EXPECT_EQ(seen, (std::vector<std::string>{"begin:1.00@40", "update:1.10@40", "end:1.00@40", "rotate 15"}));
}

TEST_F(InputTest, KeysGoToTheFocusOrTheStageAndBackCanBePrevented) {
    auto field = stage->addChild(box("field", 0, 0, 10, 10));
    listenStage(KeyboardEvent::KEY_DOWN);
    listen(field, KeyboardEvent::KEY_DOWN);
    // The return value is true when no listener prevented the default action, which lets the
    // caller carry on with its own handling of the key.
    EXPECT_TRUE(stage->keyDown(Keyboard::ESCAPE));
    stage->setFocus(field);
    stage->keyDown('A', 'a');
    EXPECT_EQ(log, (std::vector<std::string>{"keyDown:stage<stage", "keyDown:field<field", "keyDown:stage<field"}));
    // The returned id is what removes the listener again, since a lambda cannot be looked up by
    // comparison.
    auto id = stage->addEventListener(KeyboardEvent::KEY_DOWN, [](Event& e) {
        if (static_cast<KeyboardEvent&>(e).keyCode() == Keyboard::BACK) e.preventDefault();
    });
    EXPECT_FALSE(stage->keyDown(Keyboard::BACK));
    stage->removeEventListener(id);
    std::string typed;
    field->addEventListener(TextEvent::TEXT_INPUT, [&](Event& e) { typed += static_cast<TextEvent&>(e).text(); });
    // The two bytes after the h are a single character in UTF-8, and they must arrive unbroken.
    stage->textInput("h\xC3\xA9");
    EXPECT_EQ(typed, "h\xC3\xA9");
}

TEST_F(InputTest, FocusChangesAreToldAndRemovalDropsFocus) {
    auto a = stage->addChild(box("a", 0, 0, 10, 10));
    auto b = stage->addChild(box("b", 0, 0, 10, 10));
    listen(a, FocusEvent::FOCUS_IN);
    listen(a, FocusEvent::FOCUS_OUT);
    listen(b, FocusEvent::FOCUS_IN);
    std::vector<InteractiveObject*> changes;
    stage->focusChanged.connect([&](InteractiveObject* o) { changes.push_back(o); });
    stage->setFocus(a);
    stage->setFocus(b);
    stage->setFocus(nullptr);
    // The old object hears that it lost the focus before the new one hears that it gained it.
    // Clearing the focus leaves no line, as b has no listener for FOCUS_OUT here, but it does show
    // up in the signal as a null pointer.
    EXPECT_EQ(log, (std::vector<std::string>{"focusIn:a<a", "focusOut:a<a", "focusIn:b<b"}));
    EXPECT_EQ(changes, (std::vector<InteractiveObject*>{a.get(), b.get(), nullptr}));
    stage->setFocus(a);
    stage->removeChild(a);
    // Removing the focused object from the stage must clear the focus, or later key presses would
    // go to an object that is no longer shown.
    EXPECT_EQ(stage->focus(), nullptr);
}

TEST_F(InputTest, DraggedSpriteFollowsThePointer) {
    auto holder = stage->addChild(std::make_shared<Sprite>());
    holder->setX(10);
    auto drag = holder->addChild(box("drag", 20, 20, 10, 10));
    stage->pointerDown(25, 25);  // inside the sprite, 15 + 10 from the left
    // Passing false keeps the distance between pointer and sprite, so the sprite moves by as much
    // as the pointer does: 20 across and 10 down take it from (20, 20) to (40, 30). The bounds are
    // in the parent's coordinates, so x stops at 50 there, which is 60 on the stage.
    drag->startDrag(false, Rectangle(0, 0, 50, 50));
    stage->pointerMove(45, 35);
    EXPECT_DOUBLE_EQ(drag->x(), 40);
    EXPECT_DOUBLE_EQ(drag->y(), 30);
    stage->pointerMove(500, 35);
    EXPECT_DOUBLE_EQ(drag->x(), 50);  // kept within the bounds
    drag->stopDrag();
    stage->pointerMove(45, 35);
    EXPECT_DOUBLE_EQ(drag->x(), 50);
}

TEST_F(InputTest, ListenersMayRemoveTheTargetDuringDispatch) {
    auto a = stage->addChild(box("a", 0, 0, 50, 50));
    // The listener captures a plain pointer. A shared one, stored in a listener of the very object
    // it owns, would keep that object alive for good.
    DisplayObject* raw = a.get();
    a->addEventListener(MouseEvent::MOUSE_DOWN, [this, raw](Event&) { stage->removeChild(raw); });
    int stageSaw = 0;
    stage->addEventListener(MouseEvent::MOUSE_DOWN, [&](Event&) { ++stageSaw; });
    // With the test's own reference gone, removing the sprite inside the listener gives up the
    // stage's hold on it while its event is still being delivered.
    a.reset();
    stage->pointerDown(10, 10);
    // The stage still hears the press: the path of the event must not be cut short by the target
    // leaving the tree midway.
    EXPECT_EQ(stageSaw, 1);
    EXPECT_EQ(stage->numChildren(), 0);
    // The release comes when the object that was pressed is already gone, so the stage must not
    // reach for it when deciding about a click.
    stage->pointerUp(10, 10);
}

}  // namespace
