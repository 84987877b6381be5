// The one-at-a-time lock of unsolicited notices: queue order by priority and
// kind, overriding, and the owner rule of release.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "mobile/controller/notifications/NotificationsLock.h"

namespace {

using mobile::controller::notifications::NotificationLockTask;
using mobile::controller::notifications::NotificationsLock;

// Names in the order their tasks were run. It is shared by all task kinds and therefore cleared
// before each test.
std::vector<std::string> ran;

// Tasks of three kinds; the kind is the class.
template <int Kind>
class Task : public NotificationLockTask {
public:
    explicit Task(std::string name) : name(std::move(name)) {}
    void run() override { ran.push_back(name); }
    std::string name;
};
using A = Task<0>;
using B = Task<1>;
using C = Task<2>;

// The lock is static and outlives a test, so it is reset on both sides: a holder left by one test
// would make the next test's first task wait.
class Lock : public ::testing::Test {
protected:
    void SetUp() override {
        NotificationsLock::resetForNewContext();
        ran.clear();
    }
    void TearDown() override { NotificationsLock::resetForNewContext(); }
    // Releases each holder in turn until the lock is free.
    void drain() {
        while (auto* task = NotificationsLock::currentTask()) NotificationsLock::release(*task);
    }
};

// Each waiter has its own kind, so none replaces another and only priority and arrival decide the
// order.
TEST_F(Lock, FreeLockRunsAtOnceAndWaitersRunInPriorityThenArrivalOrder) {
    auto holder = std::make_shared<A>("holder");
    NotificationsLock::acquire(holder, 1);
    EXPECT_EQ(ran, std::vector<std::string>{"holder"});
    // The test keeps no pointer to this task, so the lock itself has to keep it alive until its
    // turn.
    NotificationsLock::acquire(std::make_shared<B>("b1"), 1);
    NotificationsLock::acquire(std::make_shared<C>("c2"), 2);
    NotificationsLock::acquire(std::make_shared<Task<3>>("d1"), 1);
    NotificationsLock::acquire(std::make_shared<Task<4>>("e0"), 0);
    NotificationsLock::acquire(std::make_shared<Task<5>>("f2"), 2);
    EXPECT_EQ(ran.size(), 1u) << "a higher priority never interrupts the running notice";
    drain();
    // Priority 2 goes first (c2, f2), then priority 1 (b1, d1), then 0 (e0); equal priorities keep
    // their order of arrival.
    EXPECT_EQ(ran, (std::vector<std::string>{"holder", "c2", "f2", "b1", "d1", "e0"}));
    EXPECT_FALSE(NotificationsLock::isHeld());
}

TEST_F(Lock, SameKindReplacesItsQueuedEntryUnlessALowerPriorityStandsBefore) {
    NotificationsLock::acquire(std::make_shared<A>("holder"), 2);
    NotificationsLock::acquire(std::make_shared<B>("b-old"), 1);
    NotificationsLock::acquire(std::make_shared<C>("c1"), 1);
    NotificationsLock::acquire(std::make_shared<B>("b-new"), 1);  // replaces in place
    EXPECT_EQ(NotificationsLock::queueLength(), 2u);
    NotificationsLock::acquire(std::make_shared<C>("c-high"), 2);  // c1 is lower: goes before b-new
    // The queue was b-new, c1. The lower-priority b-new is met before c1, so c-high is inserted in
    // front of it and c1 is not replaced, which gives three entries.
    EXPECT_EQ(NotificationsLock::queueLength(), 3u);
    drain();
    EXPECT_EQ(ran, (std::vector<std::string>{"holder", "c-high", "b-new", "c1"}));
}

TEST_F(Lock, RunningKindIsIgnoredOrOverriddenAtOnce) {
    auto first = std::make_shared<A>("first");
    NotificationsLock::acquire(first, 1);
    // Same kind as the running task and no override: it is dropped, neither run nor queued, as the
    // empty queue at the end confirms.
    NotificationsLock::acquire(std::make_shared<A>("ignored"), 1);
    EXPECT_EQ(NotificationsLock::currentTask(), first.get());
    auto second = std::make_shared<A>("override");
    // The third argument lets a task of the running kind take over immediately, without a release
    // from the first.
    NotificationsLock::acquire(second, 1, true);
    EXPECT_EQ(ran, (std::vector<std::string>{"first", "override"}));
    EXPECT_EQ(NotificationsLock::currentTask(), second.get());
    EXPECT_EQ(NotificationsLock::queueLength(), 0u);
}

TEST_F(Lock, OnlyTheHoldersReleaseCounts) {
    auto device = std::make_shared<A>("device lock");
    auto update = std::make_shared<B>("update");
    NotificationsLock::acquire(device, 2);
    NotificationsLock::acquire(update, 1);
    // The update is only waiting, so its release neither frees the device's hold nor starts
    // another task.
    NotificationsLock::release(*update);  // an update finished elsewhere
    EXPECT_EQ(NotificationsLock::currentTask(), device.get());
    EXPECT_EQ(ran, std::vector<std::string>{"device lock"});

    auto replaced = std::make_shared<C>("push 1");
    NotificationsLock::release(*device);
    // Leaves the lock free for the second half of the test.
    NotificationsLock::release(*update);
    EXPECT_FALSE(NotificationsLock::isHeld());
    NotificationsLock::acquire(replaced, 1, true);
    NotificationsLock::acquire(std::make_shared<C>("push 2"), 1, true);
    // Both pushes are of the same kind, yet this release does not count: the holder is recognised
    // by the task object, not by its class.
    NotificationsLock::release(*replaced);  // the replaced notice closes late
    EXPECT_TRUE(NotificationsLock::isHeld());
}

TEST_F(Lock, ReleaseOfAFreeLockChangesNothing) {
    auto task = std::make_shared<A>("a");
    // Releasing before any acquire must leave the lock usable, which the acquire below shows by
    // running the task.
    NotificationsLock::release(*task);
    EXPECT_FALSE(NotificationsLock::isHeld());
    NotificationsLock::acquire(task, 0);
    NotificationsLock::release(*task);
    // The second release finds the lock already free and does nothing; the task has still run only
    // once.
    NotificationsLock::release(*task);
    EXPECT_FALSE(NotificationsLock::isHeld());
    EXPECT_EQ(ran, std::vector<std::string>{"a"});
}

}  // namespace
