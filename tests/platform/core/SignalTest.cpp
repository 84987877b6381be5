/*
 * Pins what a Signal does when its slots change it during an emission: they disconnect each other,
 * add slots, clear the list, throw, or destroy the signal itself. A slot added during an emission
 * waits for the next one, and a slot removed before its turn is skipped. Slots can also end with a
 * ScopedConnection, with their receiver's tracker, or after one call.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/core/Signal.h"
#include "platform/core/Trackable.h"

using namespace platform;

TEST(Signal, ChangesDuringEmission) {
    Signal<int> s;
    std::vector<std::string> calls;
    Connection second;
    s.connect([&](int) {
        calls.push_back("a");
        second.disconnect();
        // Each run of this slot adds one more "late" that waits for the next emission. The second
        // emit therefore shows one, although two are connected when it ends.
        s.connect([&](int) { calls.push_back("late"); });
    });
    second = s.connect([&](int) { calls.push_back("b"); });
    s.emit(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"a"}));
    calls.clear();
    s.emit(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "late"}));
}

TEST(Signal, DestroyedDuringEmission) {
    auto s = std::make_unique<Signal<>>();
    int after = 0;
    // The running slot frees the signal that is emitting, so emit() has to stop before the second
    // slot.
    s->connect([&] { s.reset(); });
    s->connect([&] { ++after; });
    s->emit();
    EXPECT_EQ(after, 0);
}

// The signal's owner held only by a slot's closure: the slot lets go of
// itself, and the owner (with the signal) goes when the emission drops the
// slot, or when the slots are cleared; the signal is not touched after that.
TEST(Signal, AnOwnerHeldOnlyByItsSlotGoesWhenTheSlotIsDropped) {
    struct Owner {
        Signal<> signal;
    };
    for (const bool cleared : {false, true}) {
        SCOPED_TRACE(cleared ? "cleared" : "pruned");
        std::weak_ptr<Owner> watch;
        {
            std::shared_ptr<Owner> owner(new Owner);  // freed apart from the count the test watches
            watch = owner;
            auto* signal = &owner->signal;
            // Shared on the heap because the closure needs the handle that connect() returns only
            // after the closure has been made.
            auto connection = std::make_shared<Connection>();
            *connection = signal->connect([owner, connection] { connection->disconnect(); });
            // From here the closure's copy is the only strong reference, so the owner is kept
            // alive by a slot of its own signal.
            owner.reset();
            if (cleared) signal->disconnectAll();
            else signal->emit();
        }
        EXPECT_TRUE(watch.expired());
    }
}

TEST(Signal, DisposedReceiverIsNeverCalled) {
    struct Receiver : Trackable {
        // Expires the tracker while the receiver still exists, so it is the expiry and not the
        // destructor that stops the slot.
        void dispose() { expireTracker(); }
    } r;
    Signal<> s;
    int n = 0;
    s.connect(r.tracker(), [&] { ++n; });
    s.emit();
    r.dispose();
    s.emit();
    EXPECT_EQ(n, 1);
    EXPECT_TRUE(s.empty());
}

TEST(Signal, ScopedConnectionAndOnce) {
    Signal<> s;
    int n = 0, once = 0;
    {
        ScopedConnection c = s.connect([&] { ++n; });
        s.emit();
    }
    // The scoped slot went at the block's end, so these two emits reach this slot alone, and only
    // the first of them runs it.
    s.connectOnce([&] { ++once; });
    s.emit();
    s.emit();
    EXPECT_EQ(n, 1);
    EXPECT_EQ(once, 1);
}

TEST(LazySignal, MadeOnFirstAccessEmptiedOnDispose) {
    LazySignal<int> ls;
    EXPECT_FALSE(ls.created());
    ls.emit(1);  // no-op
    int got = 0;
    // The arrow makes the signal when there is none yet, so there is one to connect to.
    ls->connect([&](int v) { got = v; });
    ls.emit(7);
    EXPECT_EQ(got, 7);
    ls.dispose();
    EXPECT_FALSE(ls.created());
}

TEST(Signal, ClearedAndRefilledDuringEmitCallsTheNewSlotsFromTheNextEmit) {
    Signal<> s;
    std::vector<std::string> calls;
    s.connect([&] {
        calls.push_back("first");
        // Clears and refills the list that emit() is walking: neither the cleared slot nor the new
        // one may run in this round.
        s.disconnectAll();
        s.connect([&] { calls.push_back("new"); });
    });
    s.connect([&] { calls.push_back("cleared"); });
    s.emit();
    s.emit();
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "new"}));
    EXPECT_EQ(s.numListeners(), 1u);
}

TEST(Signal, ThrowingSlotLeavesTheSignalUsable) {
    Signal<> s;
    int calls = 0;
    Connection c = s.connect([&] {
        ++calls;
        throw std::runtime_error("slot failed");
    });
    // emit() lets the exception through to its caller. The signal must still work afterwards: 1
    // from the failed call and 10 from the next slot give 11.
    EXPECT_THROW(s.emit(), std::runtime_error);
    c.disconnect();
    s.connect([&] { calls += 10; });
    s.emit();
    EXPECT_EQ(calls, 11);
    EXPECT_EQ(s.numListeners(), 1u);
}
