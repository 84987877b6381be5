/*
 * Pins the rules that tie a callback to the life of an object. A Subscription removes its listener
 * when it is destroyed, cancelled or assigned over. A Lifetime gives out trackers, and a callback
 * bound to one no longer runs once that Lifetime has expired. The trackers work alike for
 * dispatcher listeners and for the loop's posted tasks, timeouts and intervals.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Clock.h"
#include "platform/core/EventDispatcher.h"
#include "platform/core/FrameLoop.h"
#include "platform/core/Lifetime.h"

using namespace platform;

TEST(Subscription, RemovesItsListenerWhenDestroyed) {
    EventDispatcher d;
    int calls = 0;
    {
        Subscription s = d.subscribe("x", [&](Event&) { ++calls; });
        EXPECT_TRUE(s.active());
        d.dispatch("x");
    }
    // Asked before the next dispatch, so the removal is the destructor's work and not a clean-up
    // made while dispatching.
    EXPECT_FALSE(d.hasEventListener("x"));
    d.dispatch("x");
    EXPECT_EQ(calls, 1);
}

TEST(Subscription, MovedHandleOwnsTheListenerAndReassignmentDropsTheOld) {
    EventDispatcher d;
    std::vector<std::string> calls;
    Subscription held;
    EXPECT_FALSE(held.active());
    {
        Subscription first = d.subscribe("x", [&](Event&) { calls.push_back("first"); });
        // The move leaves first empty, so its destructor at the block's end does not take the
        // listener away.
        held = std::move(first);
        EXPECT_FALSE(first.active());
    }
    d.dispatch("x");
    // The new listener is added before the assignment lets go of the old one, so both exist for a
    // moment, but the next dispatch finds only the second.
    held = d.subscribe("x", [&](Event&) { calls.push_back("second"); });
    d.dispatch("x");
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "second"}));
}

TEST(Subscription, CancelIsIdempotentAndSafeAfterTheDispatcherIsGone) {
    auto d = std::make_unique<EventDispatcher>();
    int calls = 0;
    Subscription s = d->subscribe("x", [&](Event&) { ++calls; });
    Subscription other = d->subscribe("y", [&](Event&) { ++calls; });
    s.cancel();
    s.cancel();
    EXPECT_FALSE(d->hasEventListener("x"));
    EXPECT_TRUE(d->hasEventListener("y"));
    d.reset();
    EXPECT_FALSE(other.active());
    other.cancel();  // must not touch the destroyed dispatcher
    EXPECT_EQ(calls, 0);
}

TEST(Subscription, CancelledDuringDispatchBeforeItsTurnIsSkipped) {
    EventDispatcher d;
    std::vector<std::string> calls;
    // Declared ahead of first, whose closure cancels it by reference. It is empty at that point
    // and gets its listener before the dispatch.
    Subscription later;
    Subscription first = d.subscribe("x", [&](Event&) {
        calls.push_back("first");
        later.cancel();
    });
    later = d.subscribe("x", [&](Event&) { calls.push_back("later"); });
    d.dispatch("x");
    EXPECT_EQ(calls, (std::vector<std::string>{"first"}));
}

TEST(Subscription, BoundToAReceiverGoesQuietWhenTheReceiverExpires) {
    EventDispatcher d;
    Lifetime receiver;
    int calls = 0;
    // The 0 is the priority, and the tracker after it binds the listener to the receiver. The
    // handle s stays held, so the silence comes from the expiry alone.
    Subscription s = d.subscribe("x", [&](Event&) { ++calls; }, 0, receiver.tracker());
    d.dispatch("x");
    receiver.expire();
    d.dispatch("x");
    EXPECT_EQ(calls, 1);
}

TEST(Lifetime, CopyIsANewLife) {
    Lifetime a;
    // The copy gets a tracker of its own, so expiring one object does not silence the callbacks
    // bound to the other.
    Lifetime b = a;
    a.expire();
    EXPECT_FALSE(a.alive());
    EXPECT_TRUE(b.alive());
    EXPECT_TRUE(a.tracker().expired());
    EXPECT_FALSE(b.tracker().expired());
}

TEST(Lifetime, PostedTasksAndTimersHonourTheReceiver) {
    ScopedVirtualClock clock{0};
    // This loop outlives the test, so no timer may be left on it; the last check makes sure of
    // that for the interval.
    auto& loop = FrameLoop::main();
    std::vector<std::string> calls;
    {
        Lifetime gone;
        loop.post(gone.tracker(), [&] { calls.push_back("posted gone"); });
        loop.setTimeout(10, gone.tracker(), [&] { calls.push_back("timeout gone"); });
        const TimerId interval = loop.setInterval(10, gone.tracker(), [&] { calls.push_back("interval gone"); });
        Lifetime alive;
        loop.post(alive.tracker(), [&] { calls.push_back("posted"); });
        loop.runFrame();
        // Passes the timeout and the interval's first tick, both at 10. The next tick is due at
        // 20, after the expiry.
        loop.advance(15);
        EXPECT_EQ(calls, (std::vector<std::string>{"posted gone", "posted", "timeout gone", "interval gone"}));
        calls.clear();
        gone.expire();
        loop.post(gone.tracker(), [&] { calls.push_back("posted gone"); });
        loop.advance(30);
        EXPECT_TRUE(calls.empty());
        // The interval cleared itself at its first tick after the expiry.
        EXPECT_FALSE(loop.hasTimer(interval));
    }
}
