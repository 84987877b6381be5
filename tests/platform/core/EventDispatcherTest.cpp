/*
 * Pins how an EventDispatcher orders, skips and drops listeners, above all when they change the
 * list or the dispatcher while a dispatch is running. Listeners run by falling priority and then
 * in the order they were added. A bubbling event climbs from its target through eventParent(), and
 * dispatchEvent() returns false once a cancelable event has had its default prevented.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/EventDispatcher.h"
#include "platform/core/Trackable.h"

using namespace platform;

namespace {
// A dispatcher with a settable parent, so a test can build a chain for events to climb. The parent
// is a plain pointer and not owned, so it must outlive the dispatches that pass through it.
struct Node : EventDispatcher {
    Node* parent = nullptr;
    EventDispatcher* eventParent() const override { return parent; }
};
}  // namespace

TEST(EventDispatcher, PriorityThenInsertionOrder) {
    EventDispatcher d;
    std::vector<std::string> calls;
    d.addEventListener("x", [&](Event&) { calls.push_back("a0"); });
    d.addEventListener("x", [&](Event&) { calls.push_back("b5"); }, 5);
    d.addEventListener("x", [&](Event&) { calls.push_back("c0"); });
    d.addEventListener("x", [&](Event&) { calls.push_back("d5"); }, 5);
    d.dispatch("x");
    EXPECT_EQ(calls, (std::vector<std::string>{"b5", "d5", "a0", "c0"}));
}

TEST(EventDispatcher, AddedDuringDispatchWaitsRemovedBeforeTurnSkipped) {
    EventDispatcher d;
    std::vector<std::string> calls;
    // The closure below holds this by reference, so it reads the id assigned after both listeners
    // are added, not the 0.
    ListenerId second = 0;
    d.addEventListener("x", [&](Event&) {
        calls.push_back("first");
        d.removeEventListener(second);
        d.addEventListener("x", [&](Event&) { calls.push_back("late"); });
    });
    second = d.addEventListener("x", [&](Event&) { calls.push_back("second"); });
    d.dispatch("x");
    EXPECT_EQ(calls, (std::vector<std::string>{"first"}));
    // The second dispatch adds one more "late", which again has to wait, so the list shows it once
    // and not twice.
    calls.clear();
    d.dispatch("x");
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "late"}));
}

TEST(EventDispatcher, WeakListenerGoesQuietWithItsTracker) {
    EventDispatcher d;
    int n = 0;
    {
        auto token = std::make_shared<int>(1);
        d.addEventListener("x", [&](Event&) { ++n; }, 0, token);
        // The listener lasts as long as the token. The block's end frees the token, and from then
        // on the listener neither runs nor counts.
        d.dispatch("x");
        EXPECT_TRUE(d.hasEventListener("x"));
    }
    d.dispatch("x");
    EXPECT_EQ(n, 1);
    EXPECT_FALSE(d.hasEventListener("x"));
}

TEST(EventDispatcher, BubblesUntilStopped) {
    Node root, mid, leaf;
    mid.parent = &root;
    leaf.parent = &mid;
    std::vector<std::string> calls;
    root.addEventListener("tap", [&](Event&) { calls.push_back("root"); });
    mid.addEventListener("tap", [&](Event& e) {
        calls.push_back("mid");
        EXPECT_EQ(e.target(), &leaf);
        EXPECT_EQ(e.currentTarget(), &mid);
    });
    leaf.dispatchEvent(std::make_shared<Event>("tap", true));
    EXPECT_EQ(calls, (std::vector<std::string>{"mid", "root"}));
    calls.clear();
    // Stopping here keeps the event from root. The earlier listener on mid has already run by
    // then, so "mid" is still noted.
    mid.addEventListener("tap", [&](Event& e) { e.stopPropagation(); });
    leaf.dispatchEvent(std::make_shared<Event>("tap", true));
    EXPECT_EQ(calls, (std::vector<std::string>{"mid"}));
    calls.clear();
    // Without bubbling the event stays on leaf, which has no listeners of its own.
    leaf.dispatchEvent(std::make_shared<Event>("tap", false));
    EXPECT_TRUE(calls.empty());
}

TEST(EventDispatcher, DispatcherDestroyedByItsListener) {
    auto d = std::make_unique<EventDispatcher>();
    int after = 0;
    // Frees the dispatcher in the middle of its own dispatch, which must then end without reaching
    // the second listener.
    d->addEventListener("x", [&](Event&) { d.reset(); });
    d->addEventListener("x", [&](Event&) { ++after; });
    d->dispatch("x");
    EXPECT_EQ(after, 0);
}

TEST(EventDispatcher, PreventDefaultOnlyWhenCancelable) {
    EventDispatcher d;
    d.addEventListener("x", [](Event& e) { e.preventDefault(); });
    EXPECT_TRUE(d.dispatchEvent(std::make_shared<Event>("x", false, false)));
    EXPECT_FALSE(d.dispatchEvent(std::make_shared<Event>("x", false, true)));
}
