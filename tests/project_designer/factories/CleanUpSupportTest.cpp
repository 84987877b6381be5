/*
 * Exercises a registry that records listeners and timers so that they can be dropped singly, per
 * source or all at once. Most tests register callbacks that change a counter, fire the source or
 * advance the clock, and read from the counter which records are still live.
 */
#include "project_designer/factories/CleanUpSupport.h"

#include <gtest/gtest.h>

#include "platform/core/Clock.h"

namespace {

using project_designer::factories::CleanUpSupport;

struct Source : platform::EventDispatcher {
    void fire(const std::string& type) { dispatch(type); }
};

TEST(CleanUpSupport, TheSameListenerTwiceIsTwoRecordsAndOneRemoveTakesBoth) {
    Source source;
    CleanUpSupport support;
    int calls = 0;
    // The wrapped listener can be passed again to remove(), which needs it to find the record; two
    // plain lambdas cannot be compared.
    auto listener = CleanUpSupport::listener([&](platform::Event&) { ++calls; });
    support.make(source, "change", listener);
    support.make(source, "change", listener);
    source.fire("change");
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(support.listenerCount(), 2u);
    support.remove(source, "change", listener);
    source.fire("change");
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(support.listenerCount(), 0u);
}

TEST(CleanUpSupport, RemoveMatchesSourceTypeListenerAndCaptureFlag) {
    Source a, b;
    CleanUpSupport support;
    std::vector<std::string> heard;
    auto listener = CleanUpSupport::listener([&](platform::Event& e) { heard.push_back(e.type()); });
    auto other = CleanUpSupport::listener([&](platform::Event&) { heard.push_back("other"); });
    support.make(a, "x", listener);
    support.make(a, "x", listener, true);
    support.make(a, "y", listener);
    support.make(b, "x", listener);
    support.make(a, "x", other);
    support.remove(a, "x", listener);
    // On a, "x" still reaches the capture record and then other, "y" reaches its own record, and
    // b's "x" is untouched. The expected list therefore also fixes the order of calls as the order
    // of registration.
    a.fire("x");
    a.fire("y");
    b.fire("x");
    // Only the non-capture (a, "x", listener) record went.
    EXPECT_EQ(heard, (std::vector<std::string>{"x", "other", "y", "x"}));
}

TEST(CleanUpSupport, RemoveAllTakesEveryRecordOfOneSource) {
    Source a, b;
    CleanUpSupport support;
    int calls = 0;
    support.make(a, "x", [&](platform::Event&) { ++calls; });
    support.make(a, "y", [&](platform::Event&) { ++calls; });
    // Adds 10 where the others add 1, so the total tells who was called: a surviving listener of a
    // would give 11 or 12.
    support.make(b, "x", [&](platform::Event&) { calls += 10; });
    support.removeAll(a);
    a.fire("x");
    a.fire("y");
    b.fire("x");
    EXPECT_EQ(calls, 10);
}

TEST(CleanUpSupport, CleanupStopsTimersButRemoveTimerOnlyForgetsThem) {
    platform::ScopedVirtualClock clock(0);
    CleanUpSupport support;
    int kept = 0, stopped = 0;
    auto forgotten = std::make_shared<platform::Timer>(100);
    auto registered = std::make_shared<platform::Timer>(100);
    support.addTimer(forgotten, CleanUpSupport::TIMER, [&] { ++kept; });
    support.addTimer(registered, CleanUpSupport::TIMER, [&] { ++stopped; });
    forgotten->start();
    registered->start();
    // At 150 ms both 100 ms timers have ticked once, so each counter stands at 1 before anything
    // is removed.
    platform::FrameLoop::main().advance(150);
    support.removeTimer(forgotten);
    EXPECT_FALSE(support.hasTimer(forgotten));
    support.cleanup();
    EXPECT_TRUE(forgotten->running()) << "removeTimer does not stop the timer";
    EXPECT_FALSE(registered->running());
    // Moves from 150 to 350 ms, past the ticks due at 200 and 300. The forgotten timer still runs
    // through them, yet its counter stays at 1.
    platform::FrameLoop::main().advance(200);
    EXPECT_EQ(kept, 1) << "and its listeners went with it";
    EXPECT_EQ(stopped, 1);
    // The registry no longer knows this timer, so cleanup() did not stop it and the test has to.
    forgotten->stop();
}

TEST(CleanUpSupport, ARecordDisposedDuringItsSourcesDispatchIsNotCalledAgainAndTheRegistryIsReusable) {
    Source source;
    CleanUpSupport support;
    int first = 0, second = 0;
    support.make(source, "x", [&](platform::Event&) {
        ++first;
        // Empties the registry while the source is still going through its listeners, so the
        // second record is disposed before it is reached.
        support.cleanup();
    });
    support.make(source, "x", [&](platform::Event&) { ++second; });
    source.fire("x");
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 0) << "cleaned up before its turn";
    // Registers afresh after the cleanup. Only this new record answers the next fire, which takes
    // second from 0 to 1.
    support.make(source, "x", [&](platform::Event&) { ++second; });
    source.fire("x");
    EXPECT_EQ(second, 1);
}

TEST(CleanUpSupport, RemovingWhatIsNotThereChangesNothing) {
    Source a;
    CleanUpSupport support;
    auto listener = CleanUpSupport::listener([](platform::Event&) {});
    support.remove(a, "x", listener);
    support.removeAll(a);
    // This timer was never added; removing it must be as harmless as the listener removals above,
    // which also find no record.
    support.removeTimer(std::make_shared<platform::Timer>(10));
    support.cleanup();
    EXPECT_EQ(support.listenerCount(), 0u);
}

}  // namespace
