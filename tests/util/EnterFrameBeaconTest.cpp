/*
 * Drives the beacon with hand-run frames and checks which listeners are called, in what order and
 * when they drop out. A listener is registered under an address as its key and stays while it
 * returns true; the tests also add, remove, throw and destroy from inside a running frame. Beacon
 * and frame loop are shared by the process, so a test must leave no listener behind.
 */
#include "util/EnterFrameBeacon.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/util/logging/Log.h"
#include "platform/core/FrameLoop.h"

using util::BeaconListener;
using util::EnterFrameBeacon;

namespace {

void frame() { platform::FrameLoop::main().runFrame(); }

class EnterFrameBeaconTest : public ::testing::Test {
protected:
    // Removes all six slots whether or not the test used them, so no listener outlives the keys
    // and the calls list it points to. The count must then be zero, which also catches a
    // BeaconListener left active.
    void TearDown() override {
        for (auto& k : keys) EnterFrameBeacon::remove(&k);
        frame();
        EXPECT_EQ(EnterFrameBeacon::numListeners(), 0u);
    }
    // Keys are the addresses of these slots.
    char keys[6] = {};
    std::vector<std::string> calls;

    // A listener that records its name and answers `keep`.
    EnterFrameBeacon::Listener rec(const std::string& name, bool keep = true) {
        return [this, name, keep] {
            calls.push_back(name);
            return keep;
        };
    }
};

TEST_F(EnterFrameBeaconTest, ListenersRunInOrderAndStayWhileTheyReturnTrue) {
    EnterFrameBeacon::add(&keys[0], rec("a"));
    EnterFrameBeacon::add(&keys[1], rec("b", false));
    EnterFrameBeacon::add(&keys[2], rec("c"));
    frame();
    frame();
    // b runs once and is dropped by its false; c, right behind it, must not be skipped in that
    // same frame.
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "b", "c", "a", "c"}));
    EXPECT_FALSE(EnterFrameBeacon::contains(&keys[1]));
}

TEST_F(EnterFrameBeaconTest, ImmediateCallRules) {
    // Already registered: no call at all, even with an immediate call.
    EnterFrameBeacon::add(&keys[0], rec("a"));
    EnterFrameBeacon::add(&keys[0], rec("again"), true);
    EXPECT_TRUE(calls.empty());
    // Returns false at once: called once, never registered.
    EnterFrameBeacon::add(&keys[1], rec("once", false), true);
    // Returns true at once: called now and on every frame.
    EnterFrameBeacon::add(&keys[2], rec("now"), true);
    EXPECT_EQ(calls, (std::vector<std::string>{"once", "now"}));
    calls.clear();
    frame();
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "now"}));
}

TEST_F(EnterFrameBeaconTest, RemovalsDuringAFrameNeitherSkipNorRepeat) {
    // Each case registers listeners 0 to 3 and lets one of them remove one during the first frame.
    // A listener not yet reached is left out at once: with 1 removing 2, the first frame gives 0,
    // 1, 3. One already called, or the remover itself, is missing only from the second frame, and
    // returning true does not bring a removed listener back.
    struct Case {
        const char* name;
        int remover;  // index of the listener that removes
        int removed;  // index it removes
        bool keep;    // what the remover answers
        std::vector<std::string> frame1;
        std::vector<std::string> frame2;
    } cases[] = {
        {"self then true", 1, 1, true, {"0", "1", "2", "3"}, {"0", "2", "3"}},
        {"self then false", 1, 1, false, {"0", "1", "2", "3"}, {"0", "2", "3"}},
        {"a later one", 1, 2, true, {"0", "1", "3"}, {"0", "1", "3"}},
        {"an earlier one", 2, 0, true, {"0", "1", "2", "3"}, {"1", "2", "3"}},
        {"the first from the first", 0, 0, true, {"0", "1", "2", "3"}, {"1", "2", "3"}},
    };
    for (const auto& c : cases) {
        calls.clear();
        // Limits the removal to the first frame, since a remover that stays is called again in the
        // second.
        bool done = false;
        for (int i = 0; i < 4; ++i) {
            EnterFrameBeacon::add(&keys[i], [this, i, &c, &done] {
                calls.push_back(std::to_string(i));
                if (i == c.remover && !done) {
                    done = true;
                    EnterFrameBeacon::remove(&keys[c.removed]);
                    return c.keep;
                }
                return true;
            });
        }
        frame();
        EXPECT_EQ(calls, c.frame1) << c.name;
        calls.clear();
        frame();
        EXPECT_EQ(calls, c.frame2) << c.name;
        // The listeners hold references to done and c, so they have to go before this round of the
        // loop ends.
        for (auto& k : keys) EnterFrameBeacon::remove(&k);
        frame();
    }
}

TEST_F(EnterFrameBeaconTest, ListenerAddedDuringAFrameRunsFromTheNextFrame) {
    EnterFrameBeacon::add(&keys[0], [this] {
        calls.push_back("a");
        // On the second frame the key is already registered, so this add is ignored and late is
        // called just once.
        EnterFrameBeacon::add(&keys[1], rec("late"));
        return true;
    });
    frame();
    EXPECT_EQ(calls, (std::vector<std::string>{"a"}));
    frame();
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "a", "late"}));
}

TEST_F(EnterFrameBeaconTest, ThrowingListenerIsLoggedAndDroppedAndOthersGoOn) {
    common::util::logging::Log::clearHistory();
    EnterFrameBeacon::add(&keys[0], [] () -> bool { throw std::runtime_error("broken"); });
    EnterFrameBeacon::add(&keys[1], rec("b"));
    EXPECT_NO_THROW(frame());
    EXPECT_NO_THROW(frame());
    EXPECT_EQ(calls, (std::vector<std::string>{"b", "b"}));
    EXPECT_FALSE(EnterFrameBeacon::contains(&keys[0]));
    ASSERT_FALSE(common::util::logging::Log::lines().empty());
    EXPECT_NE(common::util::logging::Log::lines().back().message.find("broken"), std::string::npos);
}

TEST_F(EnterFrameBeaconTest, OwnedListenerLeavesWhenItsOwnerGoes) {
    std::unique_ptr<BeaconListener> owner;
    int turns = 0;
    // Destroys itself inside its own call on the second frame.
    owner = std::make_unique<BeaconListener>([&] {
        calls.push_back("owned");
        // The reset destroys the BeaconListener whose call is running, so nothing captured is
        // touched after it.
        if (++turns == 2) owner.reset();
        return true;
    });
    owner->start();
    EXPECT_TRUE(owner->active());
    BeaconListener other(rec("other"));
    other.start();
    frame();
    frame();
    frame();
    EXPECT_EQ(calls, (std::vector<std::string>{"owned", "other", "owned", "other", "other"}));
    other.stop();
    EXPECT_FALSE(other.active());
}

TEST_F(EnterFrameBeaconTest, SubscribesToTheFrameEventOnlyWhileItHasListeners) {
    // With no listener left, a frame costs nothing: the frame signal has no
    // slot of the beacon (checked through the listener count staying 0).
    EnterFrameBeacon::add(&keys[0], rec("a", false));
    frame();
    EXPECT_EQ(EnterFrameBeacon::numListeners(), 0u);
    // The same key must work again after the beacon has run empty, so this add has to bring the
    // frame calls back.
    EnterFrameBeacon::add(&keys[0], rec("b"));
    frame();
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "b"}));
}

}  // namespace
