/*
 * Drives the main frame loop by hand and checks who receives the ENTER_FRAME broadcast, in which
 * order and from which frame on. Listeners either append a name to a log or add to a counter, and
 * the tests compare the result after a known number of runFrame calls. The loop is shared by the
 * whole process, so each frame test keeps its display objects local and they are gone before the
 * next one starts. The last test looks at process exit instead of frames.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Clock.h"
#include "platform/core/FrameLoop.h"
#include "platform/display/Shape.h"
#include "platform/display/Sprite.h"

using namespace platform;

namespace {

// Captures the log by reference and the name by value, so the log must outlive every frame in
// which the object still listens. Handing the object back lets a caller create, register and store
// it in one expression.
DisplayObjectPtr listening(const std::shared_ptr<DisplayObject>& o, std::vector<std::string>& log, std::string name) {
    o->addEventListener(Event::ENTER_FRAME, [&log, name](Event&) { log.push_back(name); });
    return o;
}

TEST(EnterFrame, ReachesListenersInCreationOrderWhateverOrderTheyListenIn) {
    ScopedVirtualClock clock;
    std::vector<std::string> log;
    auto a = std::make_shared<Sprite>();
    auto b = std::make_shared<Shape>();
    auto c = std::make_shared<Sprite>();
    listening(c, log, "c");
    listening(a, log, "a");
    listening(b, log, "b");
    FrameLoop::main().runFrame();
    EXPECT_EQ(log, (std::vector<std::string>{"a", "b", "c"}));
}

// The steps 1, 10 and 100 make the total tell which listeners ran: 11 is both, 21 adds the second
// alone, an unchanged 21 means none, and 121 adds only the new one.
TEST(EnterFrame, StopsWhenTheLastListenerGoesAndResumesWhenOneComesBack) {
    ScopedVirtualClock clock;
    int frames = 0;
    auto s = std::make_shared<Sprite>();
    ListenerId first = s->addEventListener(Event::ENTER_FRAME, [&](Event&) { ++frames; });
    ListenerId second = s->addEventListener(Event::ENTER_FRAME, [&](Event&) { frames += 10; });
    FrameLoop::main().runFrame();
    EXPECT_EQ(frames, 11);
    s->removeEventListener(first);
    FrameLoop::main().runFrame();
    EXPECT_EQ(frames, 21);  // one listener left: still called
    s->removeEventListener(second);
    FrameLoop::main().runFrame();
    EXPECT_EQ(frames, 21);
    s->addEventListener(Event::ENTER_FRAME, [&](Event&) { frames += 100; });
    FrameLoop::main().runFrame();
    EXPECT_EQ(frames, 121);
}

// The object loses its sole listener and gains another before any frame runs, yet still comes
// ahead of b: the place belongs to the object, not to the registration.
TEST(EnterFrame, ListenerRemovedAndAddedBetweenFramesKeepsItsPlace) {
    ScopedVirtualClock clock;
    std::vector<std::string> log;
    auto a = std::make_shared<Sprite>();
    auto b = std::make_shared<Sprite>();
    ListenerId id = a->addEventListener(Event::ENTER_FRAME, [&](Event&) { log.push_back("a"); });
    listening(b, log, "b");
    a->removeEventListener(id);
    listening(a, log, "a2");
    FrameLoop::main().runFrame();
    EXPECT_EQ(log, (std::vector<std::string>{"a2", "b"}));
}

TEST(EnterFrame, WeakListenerOfAnExpiredOwnerIsNotCalled) {
    ScopedVirtualClock clock;
    int frames = 0;
    auto s = std::make_shared<Sprite>();
    auto owner = std::make_shared<int>(0);
    s->addEventListener(Event::ENTER_FRAME, [&](Event&) { ++frames; }, 0, owner);
    FrameLoop::main().runFrame();
    // Drops the only strong reference held here. After the next frame the listener has not run and
    // is no longer reported as registered.
    owner.reset();
    FrameLoop::main().runFrame();
    EXPECT_EQ(frames, 1);
    EXPECT_FALSE(s->hasEventListener(Event::ENTER_FRAME));
}

TEST(EnterFrame, ObjectMadeDuringAFrameIsCalledFromTheNextFrameOn) {
    ScopedVirtualClock clock;
    std::vector<std::string> log;
    auto a = std::make_shared<Sprite>();
    DisplayObjectPtr late;
    a->addEventListener(Event::ENTER_FRAME, [&](Event&) {
        log.push_back("a");
        // The check on late stops the second frame from making another object, and holding it
        // outside the lambda keeps it alive until that frame.
        if (!late) late = listening(std::make_shared<Sprite>(), log, "late");
    });
    FrameLoop::main().runFrame();
    FrameLoop::main().runFrame();
    EXPECT_EQ(log, (std::vector<std::string>{"a", "a", "late"}));
}

TEST(EnterFrame, ManyDestroyedListenersLeaveTheOthersInOrder) {
    ScopedVirtualClock clock;
    std::vector<std::string> log;
    std::vector<DisplayObjectPtr> objects;
    // The vector holds the sole reference to each sprite, so the resets below really destroy 45 of
    // the 50 before the frame runs.
    for (int i = 0; i < 50; ++i) objects.push_back(listening(std::make_shared<Sprite>(), log, std::to_string(i)));
    for (int i = 0; i < 50; ++i)
        if (i % 10 != 3) objects[static_cast<size_t>(i)].reset();
    FrameLoop::main().runFrame();
    EXPECT_EQ(log, (std::vector<std::string>{"3", "13", "23", "33", "43"}));
}

// A display object held by a static made before the first display object
// (an image loader in an object pool's static map, say) is destroyed after
// every later static. The broadcast's bookkeeping must still be there then.
// Run under the address sanitizer, this fails if the bookkeeping dies first.
TEST(EnterFrameDeathTest, ObjectHeldByAnEarlierStaticIsDestroyedSafelyAtExit) {
    // This style starts the test binary afresh for the child, so no earlier test has created a
    // display object there and the static below really does come first.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // std::exit runs the destructors of statics, which is when the held objects die; a crash there
    // would change the exit code from 0.
    EXPECT_EXIT(
        {
            static std::vector<DisplayObjectPtr> heldByEarlierStatic;
            {
                auto s = std::make_shared<Sprite>();
                s->addEventListener(Event::ENTER_FRAME, [](Event&) {});
                s->addChild(std::make_shared<Shape>());
                heldByEarlierStatic.push_back(s);
                auto listening = std::make_shared<Shape>();
                listening->addEventListener(Event::ENTER_FRAME, [](Event&) {});
                heldByEarlierStatic.push_back(listening);
                heldByEarlierStatic.push_back(std::make_shared<Shape>());
            }  // only the static holds them now
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), "");
}

}  // namespace
