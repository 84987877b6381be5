/*
 * Exercises a queue that runs a limited number of tasks at once and keeps finished ones until the
 * whole batch is over. A fake task writes its start, stop, abandon and end to a log shared with
 * the test, so most expectations compare that log with the order the queue should produce. A task
 * reports its end through the delegate received in start, which frees a slot for the next one.
 * Retain counts let several callers share one task, and they decide whether a remove really ends
 * it.
 */
#include "mobile/util/queue/Queue.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using mobile::util::queue::IQueueTask;
using mobile::util::queue::IQueueTaskCompleteDelegate;
using mobile::util::queue::IQueueTaskPtr;
using mobile::util::queue::Queue;

namespace {

// A task whose work ends when the test says so (or at once when `instant`).
// Callers that share it register as listeners and hear its end.
class FakeTask : public IQueueTask {
public:
    FakeTask(std::string name, std::vector<std::string>& log, bool stoppable = true, bool instant = false)
        : name(std::move(name)), log_(log), stoppable_(stoppable), instant_(instant) {}

    void start(IQueueTaskCompleteDelegate& delegate) override {
        log_.push_back("start " + name);
        // Stored before the instant finish, since finishWork reports through it from inside start.
        delegate_ = &delegate;
        if (instant_) finishWork();
    }
    bool equals(const IQueueTask& other) const override {
        auto* o = dynamic_cast<const FakeTask*>(&other);
        // Equivalence rests on work and not on name, so a probe called "p" can match a queued
        // task.
        return o && o->work == work;
    }
    bool stoppable() const override { return stoppable_; }
    void stop() override {
        log_.push_back("stop " + name);
        // Without a delegate a later finishWork still logs and tells the listeners, but no longer
        // reports to the queue.
        delegate_ = nullptr;
    }
    void abandon() override {
        log_.push_back("abandon " + name);
        for (auto& l : listeners) l("abandoned");
    }
    void finishWork() {
        log_.push_back("done " + name);
        for (auto& l : listeners) l("done");
        if (auto* d = delegate_) {
            // Cleared before the call, so one start gives at most one report, and a delegate set
            // by a new start during taskComplete would not be wiped out afterwards.
            delegate_ = nullptr;
            d->taskComplete(*this);
        }
    }

    std::string name;
    // Takes the member name, which is declared above and so already initialised; moving this line
    // before it would read an unset string.
    std::string work = name;
    std::vector<std::function<void(const std::string&)>> listeners;

private:
    std::vector<std::string>& log_;
    bool stoppable_;
    bool instant_;
    IQueueTaskCompleteDelegate* delegate_ = nullptr;
};

class QueueTest : public ::testing::Test {
protected:
    std::shared_ptr<FakeTask> task(const std::string& name, bool stoppable = true, bool instant = false) {
        return std::make_shared<FakeTask>(name, log, stoppable, instant);
    }
    std::vector<std::string> log;
};

TEST_F(QueueTest, OneAtATimeInOrderAndTheBatchEmptiesAtTheEnd) {
    Queue q(1);
    auto a = task("a"), b = task("b"), c = task("c");
    // The queue has one slot and starts tasks as they are added, so a runs already while b and c
    // wait.
    q.add(a).add(b).add(c);
    EXPECT_TRUE(q.running());
    EXPECT_EQ(log, (std::vector<std::string>{"start a"}));
    a->finishWork();
    b->finishWork();
    EXPECT_EQ(q.tasks().size(), 3u);  // finished ones stay until the batch ends
    c->finishWork();
    EXPECT_TRUE(q.tasks().empty());
    EXPECT_FALSE(q.running());
    EXPECT_EQ(log, (std::vector<std::string>{"start a", "done a", "start b", "done b", "start c", "done c"}));
}

TEST_F(QueueTest, TasksThatCompleteInsideStartLetTheNextOnesRun) {
    Queue q(2);
    q.add(task("i1", true, true));
    EXPECT_TRUE(q.tasks().empty());  // the batch ended within add
    auto slow = task("slow");
    // This one holds one of the two slots, so i2 and i3 pass one after the other through the
    // remaining slot, each starting and ending within its own add.
    q.add(slow);
    q.add(task("i2", true, true));
    q.add(task("i3", true, true));
    EXPECT_EQ(log, (std::vector<std::string>{"start i1", "done i1", "start slow", "start i2", "done i2", "start i3",
                                             "done i3"}));
    EXPECT_TRUE(q.running());
    slow->finishWork();
    EXPECT_FALSE(q.running());
    EXPECT_TRUE(q.tasks().empty());
}

TEST_F(QueueTest, PausedQueueStartsNothingUntilResumed) {
    Queue q(2);
    q.setPaused(true);
    auto a = task("a"), b = task("b"), c = task("c");
    q.add(a).add(b).add(c);
    EXPECT_TRUE(log.empty());
    EXPECT_FALSE(q.running());
    q.setPaused(false);
    EXPECT_EQ(log, (std::vector<std::string>{"start a", "start b"}));
    q.setPaused(true);
    // Pausing does not touch a running task. Its end frees a slot and leaves b alone in
    // runningTasks, but c starts only on resume.
    a->finishWork();  // recorded, nothing new starts
    EXPECT_EQ(q.runningTasks().size(), 1u);
    q.setPaused(false);
    EXPECT_EQ(log.back(), "start c");
}

TEST_F(QueueTest, FindEquivalentPrefersRunningTasks) {
    Queue q(1);
    auto running = task("r");
    auto waiting = task("w");
    running->work = waiting->work = "same";
    q.add(running).add(waiting);
    // The probe is never added; it serves just as the pattern to compare with.
    FakeTask probe("p", log);
    probe.work = "same";
    EXPECT_EQ(q.findEquivalentTask(probe), running);
    probe.work = "other";
    EXPECT_EQ(q.findEquivalentTask(probe), nullptr);
    running->finishWork();
    waiting->finishWork();
    probe.work = "same";
    EXPECT_EQ(q.findEquivalentTask(probe), nullptr);  // finished tasks are not considered
}

TEST_F(QueueTest, SharedTaskEndsOnlyWhenTheLastCallerGivesItUp) {
    struct Case {
        const char* name;
        bool running;
    } cases[] = {{"running", true}, {"waiting", false}};
    for (const auto& c : cases) {
        log.clear();
        Queue q(1);
        auto blocker = task("blocker");
        // The blocker takes the only slot, so the shared task stays waiting in the second case.
        if (!c.running) q.add(blocker);
        auto shared = task("shared");
        q.add(shared);
        FakeTask probe("p", log);
        probe.work = "shared";
        // Adding counts as the first claim and retaining as the second. The first remove lowers 2
        // to 1 and leaves the task alone; the second reaches 0 and takes it out, stopping it if it
        // was running.
        EXPECT_EQ(q.retainEquivalentTask(probe), shared) << c.name;
        EXPECT_EQ(q.retainCount(*shared), 2) << c.name;
        q.remove(shared);
        EXPECT_EQ(q.retainCount(*shared), 1) << c.name;
        EXPECT_EQ(q.tasks().back(), shared) << c.name;  // still wanted
        q.remove(shared);
        EXPECT_EQ(q.retainCount(*shared), 0) << c.name;
        if (c.running) {
            EXPECT_EQ(log.back(), "stop shared") << c.name;
            EXPECT_TRUE(q.tasks().empty());
        } else {
            EXPECT_EQ(q.tasks().size(), 1u) << c.name;  // only the blocker is left
        }
        q.remove(shared);  // a third remove does nothing
        // Every caller gave the task up by itself, so there is nobody left to tell that it was
        // abandoned.
        EXPECT_EQ(std::count(log.begin(), log.end(), "abandon shared"), 0) << c.name;
    }
}

TEST_F(QueueTest, ForcedRemoveTellsEveryRetainingCallerThatTheTaskEnded) {
    struct Case {
        const char* name;
        bool running;
    } cases[] = {{"running", true}, {"waiting", false}};
    for (const auto& c : cases) {
        log.clear();
        Queue q(1);
        auto blocker = task("blocker");
        if (!c.running) q.add(blocker);
        auto shared = task("shared");
        std::vector<std::string> heard1, heard2;
        shared->listeners.push_back([&](const std::string& s) { heard1.push_back(s); });
        q.add(shared);
        FakeTask probe("p", log);
        probe.work = "shared";
        q.retainEquivalentTask(probe);
        // The second caller starts listening only after it got hold of the shared task, and must
        // still hear the end.
        shared->listeners.push_back([&](const std::string& s) { heard2.push_back(s); });
        // The forced remove ignores the count of 2: both claims end at once and abandon is called
        // a single time, however many listeners there are.
        q.remove(shared, true);
        EXPECT_EQ(heard1, (std::vector<std::string>{"abandoned"})) << c.name;
        EXPECT_EQ(heard2, (std::vector<std::string>{"abandoned"})) << c.name;
        EXPECT_EQ(q.retainCount(*shared), 0) << c.name;
        q.remove(shared);  // gone: nothing more
        EXPECT_EQ(std::count(log.begin(), log.end(), "abandon shared"), 1) << c.name;
    }
}

TEST_F(QueueTest, NonStoppableRunningTaskRunsOnAfterRemove) {
    Queue q(1);
    auto solid = task("solid", false);
    auto next = task("next");
    q.add(solid).add(next);
    // Even a forced remove cannot end a task that is not stoppable. It keeps its slot, so "next"
    // must wait, and it is neither stopped nor abandoned.
    q.remove(solid, true);
    EXPECT_EQ(log, (std::vector<std::string>{"start solid"}));
    EXPECT_TRUE(q.running());
    solid->finishWork();  // its completion is handled as usual
    EXPECT_EQ(log.back(), "start next");
    next->finishWork();
    EXPECT_TRUE(q.tasks().empty());
}

TEST_F(QueueTest, RemoveAllDropsWaitingAndStopsStoppableTasks) {
    Queue q(2);
    q.removeAll();  // empty: nothing
    auto solid = task("solid", false);
    auto soft = task("soft");
    auto waiting = task("waiting");
    q.add(solid).add(soft).add(waiting);
    // The waiting task leaves the list at once, so the slot freed by "soft" is not filled. The
    // stopped "soft" stays listed beside "solid" until the batch ends with the latter.
    q.removeAll();
    EXPECT_EQ(log, (std::vector<std::string>{"start solid", "start soft", "stop soft"}));
    EXPECT_TRUE(q.running());
    EXPECT_EQ(q.tasks().size(), 2u);  // the started ones
    solid->finishWork();
    EXPECT_FALSE(q.running());
    EXPECT_TRUE(q.tasks().empty());
    EXPECT_EQ(std::count(log.begin(), log.end(), "start waiting"), 0);
}

TEST_F(QueueTest, RemovingARunningTaskStartsTheNext) {
    Queue q(1);
    auto a = task("a");
    auto b = task("b");
    q.add(a).add(b);
    q.remove(a);
    EXPECT_EQ(log, (std::vector<std::string>{"start a", "stop a", "start b"}));
    // stop() has cleared the fake's delegate, so this call logs "done a" without reaching the
    // queue, and b keeps its slot.
    a->finishWork();  // a stopped task's late report is ignored
    EXPECT_EQ(q.runningTasks().size(), 1u);
}

}  // namespace
