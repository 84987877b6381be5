#include "util/concurrency/AsyncTaskExecutor.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Clock.h"
#include "platform/core/FrameLoop.h"
#include "util/EnterFrameBeacon.h"
#include "util/concurrency/AsyncTask.h"

using util::concurrency::AsyncTask;
using util::concurrency::AsyncTaskExecutor;
using util::concurrency::IAsyncTask;

namespace {

// A task that answers a script of iteration results and moves the virtual
// clock by `cost` milliseconds per iteration.
class ScriptedTask : public IAsyncTask {
public:
    ScriptedTask(std::string name, std::vector<bool> script, std::vector<std::string>& log,
                 platform::VirtualClock& clock, double cost = 0)
        : name_(std::move(name)), script_(std::move(script)), log_(log), clock_(clock), cost_(cost) {}
    bool runIteration() override {
        log_.push_back(name_);
        clock_.advance(cost_);
        if (hook) hook();
        bool more = step_ < script_.size() ? script_[step_] : false;
        ++step_;
        return more;
    }
    void finish() override { log_.push_back(name_ + ".finish"); }
    std::function<void()> hook;

private:
    std::string name_;
    std::vector<bool> script_;
    std::vector<std::string>& log_;
    platform::VirtualClock& clock_;
    double cost_;
    size_t step_ = 0;
};

class AsyncTaskExecutorTest : public ::testing::Test {
protected:
    void SetUp() override {
        AsyncTaskExecutor::setExecutionTime(1000);
        // The process's loop remembers how long the drawing of its recent
        // frames took, whatever test drew them: frames that draw nothing on
        // this test's clock leave it none.
        for (std::size_t i = 0; i < platform::FrameLoop::kRenderHistory; ++i) frame();
    }
    void TearDown() override {
        AsyncTaskExecutor::cancelAll();
        AsyncTaskExecutor::setExecutionTime(AsyncTaskExecutor::DEFAULT_EXECUTION_TIME);
        frame();
        EXPECT_TRUE(AsyncTaskExecutor::isIdle());
        EXPECT_EQ(util::EnterFrameBeacon::numListeners(), 0u);
    }
    void frame(double gap = 0) {
        clock.advance(gap);
        platform::FrameLoop::main().runFrame();
    }
    std::shared_ptr<ScriptedTask> task(const std::string& name, std::vector<bool> script, double cost = 0) {
        return std::make_shared<ScriptedTask>(name, std::move(script), log, clock.clock(), cost);
    }

    platform::ScopedVirtualClock clock{1000};
    std::vector<std::string> log;
};

TEST_F(AsyncTaskExecutorTest, RoundRobinWithinOneRun) {
    AsyncTaskExecutor::schedule(task("A", {true, true, false}));
    AsyncTaskExecutor::schedule(task("B", {false}));
    EXPECT_TRUE(log.empty());  // the first iteration comes on a later frame
    frame();
    EXPECT_EQ(log, (std::vector<std::string>{"A", "B", "B.finish", "A", "A", "A.finish"}));
    EXPECT_TRUE(AsyncTaskExecutor::isIdle());
}

TEST_F(AsyncTaskExecutorTest, BudgetZeroRunsOneIterationPerRunAndResumesWhereItStopped) {
    AsyncTaskExecutor::setExecutionTime(0);
    AsyncTaskExecutor::schedule(task("A", {true, true, false}));
    AsyncTaskExecutor::schedule(task("B", {true, false}));
    std::vector<size_t> perFrame;
    for (int i = 0; i < 6; ++i) {
        size_t before = log.size();
        frame();
        perFrame.push_back(log.size() - before);
    }
    // One iteration per frame (a finish shares the frame of its last iteration).
    EXPECT_EQ(perFrame, (std::vector<size_t>{1, 1, 1, 2, 2, 0}));
    EXPECT_EQ(log, (std::vector<std::string>{"A", "B", "A", "B", "B.finish", "A", "A.finish"}));
    EXPECT_TRUE(AsyncTaskExecutor::isIdle());
}

TEST_F(AsyncTaskExecutorTest, BudgetLimitsIterationsPerFrame) {
    AsyncTaskExecutor::setExecutionTime(25.9);  // cut to 25
    EXPECT_EQ(AsyncTaskExecutor::executionTime(), 25);
    AsyncTaskExecutor::schedule(task("A", std::vector<bool>(9, true), 10));
    frame();
    EXPECT_EQ(log.size(), 3u);  // 10, 20, 30 ms: the third passes the budget
    frame(40);
    EXPECT_EQ(log.size(), 6u);
}

TEST_F(AsyncTaskExecutorTest, WorkEarlierInTheTurnCountsAgainstTheBudget) {
    AsyncTaskExecutor::setExecutionTime(25);
    struct Case {
        double earlier;  // ms the turn's pollers took before the frame
        size_t iterations;
    } cases[] = {{0, 3}, {5, 2}, {14, 2}, {15, 1}, {40, 1}};
    for (const auto& c : cases) {
        log.clear();
        AsyncTaskExecutor::schedule(task("A", std::vector<bool>(9, true), 10));
        frame();  // the first iteration comes on a later frame
        log.clear();
        {
            platform::ScopedConnection poller = platform::FrameLoop::main().addPoller([&] { clock.advance(c.earlier); });
            frame(100);
        }
        // Whatever came first, one iteration still runs.
        EXPECT_EQ(log.size(), c.iterations) << c.earlier;
        AsyncTaskExecutor::cancelAll();
    }
}

// The frame's drawing comes after the tasks: they leave it as long as the
// recent frames' longest drawing took, so the whole frame keeps to the
// budget (the cases grow, so each one's drawing is the longest).
TEST_F(AsyncTaskExecutorTest, TheRecentFramesDrawingIsLeftForTheFramesOwn) {
    AsyncTaskExecutor::setExecutionTime(25);
    struct Case {
        double drawing;  // ms the last frame's render listeners took
        size_t iterations;
    } cases[] = {{0, 3}, {5, 2}, {15, 1}, {40, 1}};
    for (const auto& c : cases) {
        AsyncTaskExecutor::schedule(task("A", std::vector<bool>(9, true), 10));
        {
            platform::ScopedConnection draw = platform::FrameLoop::main().onRender([&] { clock.advance(c.drawing); });
            frame();  // the first iteration comes on a later frame; this one draws
        }
        EXPECT_EQ(platform::FrameLoop::main().recentRenderMs(), c.drawing);
        log.clear();
        frame(100);
        EXPECT_EQ(log.size(), c.iterations) << c.drawing;
        AsyncTaskExecutor::cancelAll();
    }
}

TEST_F(AsyncTaskExecutorTest, LongIterationSkipsFramesUntilItsOvershootIsPaidBack) {
    AsyncTaskExecutor::setExecutionTime(20);
    AsyncTaskExecutor::schedule(task("A", {true, true, true}, 100));
    frame();  // one iteration of 100 ms, ends at 1100
    EXPECT_EQ(log.size(), 1u);
    struct Step {
        double gap;
        size_t runs;
    } steps[] = {
        {30, 1},  // 100 - 30 = 70 > 20: skipped, 70 kept
        {30, 2},  // 70 - 60 = 10: each skip subtracts the whole time since the run ended
        {50, 2},  // the second run ended at 1260: 100 - 50 = 50 > 20: skipped
        {20, 3},  // 50 - 70 < 20: runs
    };
    for (const auto& s : steps) {
        frame(s.gap);
        EXPECT_EQ(log.size(), s.runs);
    }
}

TEST_F(AsyncTaskExecutorTest, CancelAllOutsideARunMakesTheExecutorIdle) {
    AsyncTaskExecutor::cancelAll();  // nothing to cancel: no change
    EXPECT_TRUE(AsyncTaskExecutor::isIdle());
    AsyncTaskExecutor::schedule(task("A", {true}));
    AsyncTaskExecutor::cancelAll();
    EXPECT_TRUE(AsyncTaskExecutor::isIdle());
    frame();
    EXPECT_TRUE(log.empty());
    AsyncTaskExecutor::schedule(task("B", {false}));  // starts again
    frame();
    EXPECT_EQ(log, (std::vector<std::string>{"B", "B.finish"}));
}

TEST_F(AsyncTaskExecutorTest, CancelAllInsideARunKeepsOnlyTasksScheduledAfterIt) {
    auto a = task("A", {true, true});
    auto b = task("B", {true});
    auto c = task("C", {false});
    a->hook = [&] {
        if (log.size() == 1) {
            AsyncTaskExecutor::cancelAll();
            AsyncTaskExecutor::schedule(c);
        }
    };
    AsyncTaskExecutor::schedule(a);
    AsyncTaskExecutor::schedule(b);
    frame();
    EXPECT_EQ(log, (std::vector<std::string>{"A"}));  // the run stops after A; no finish for A or B
    frame();
    EXPECT_EQ(log, (std::vector<std::string>{"A", "C", "C.finish"}));
}

TEST_F(AsyncTaskExecutorTest, TasksScheduledDuringARunRunAfterTheOlderOnes) {
    auto a = task("A", {true, false});
    auto late = task("L", {false});
    a->hook = [&] {
        if (log.size() == 1) AsyncTaskExecutor::schedule(late);
    };
    AsyncTaskExecutor::setExecutionTime(0);
    AsyncTaskExecutor::schedule(a);
    AsyncTaskExecutor::schedule(task("B", {true, false}));
    for (int i = 0; i < 5; ++i) frame();
    // L stands behind B and gets its turn in the same round.
    EXPECT_EQ(log, (std::vector<std::string>{"A", "B", "L", "L.finish", "A", "A.finish", "B", "B.finish"}));
}

TEST_F(AsyncTaskExecutorTest, ThrowingTaskIsDroppedAndTheOthersGoOn) {
    auto bad = std::make_shared<AsyncTask>([]() -> bool { throw std::runtime_error("bad slice"); },
                                           [&] { log.push_back("bad.finish"); });
    AsyncTaskExecutor::schedule(bad);
    AsyncTaskExecutor::schedule(task("B", {true, false}));
    EXPECT_NO_THROW(frame());
    EXPECT_EQ(log, (std::vector<std::string>{"B", "B", "B.finish"}));
}

TEST_F(AsyncTaskExecutorTest, ATaskWhoseOwnerIsGoneGetsNoIterationAndNoFinish) {
    AsyncTaskExecutor::setExecutionTime(0);  // one iteration per frame
    auto owner = std::make_shared<int>(0);
    AsyncTaskExecutor::schedule(task("A", {true, true, false}), owner);
    AsyncTaskExecutor::schedule(task("B", {true, false}));
    frame();
    frame();
    EXPECT_EQ(log, (std::vector<std::string>{"A", "B"}));
    owner.reset();
    for (int i = 0; i < 4; ++i) frame();
    EXPECT_EQ(log, (std::vector<std::string>{"A", "B", "B", "B.finish"})) << "the owner's task ends unseen";
    EXPECT_TRUE(AsyncTaskExecutor::isIdle());
    // One whose owner is gone already is not taken.
    AsyncTaskExecutor::schedule(task("C", {false}), std::weak_ptr<void>());
    EXPECT_TRUE(AsyncTaskExecutor::isIdle());
}

TEST(AsyncTaskTest, CallbacksAndCancelling) {
    EXPECT_THROW(AsyncTask(nullptr), std::invalid_argument);
    try {
        AsyncTask t(nullptr);
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "onRunIteration cannot be null");
    }

    std::vector<std::string> log;
    int left = 3;
    AsyncTask sync([&] { return --left > 0; }, [&] { log.push_back("finish"); }, [&] { log.push_back("cancelled"); });
    sync.runSync();
    EXPECT_EQ(left, 0);
    EXPECT_EQ(log, (std::vector<std::string>{"finish"}));

    // Cancelled before its first turn: never iterates, cancelled callback once.
    log.clear();
    int iterations = 0;
    auto early = std::make_shared<AsyncTask>([&] { return ++iterations < 10; }, [&] { log.push_back("finish"); },
                                             [&] { log.push_back("cancelled"); });
    early->cancel();
    AsyncTaskExecutor::schedule(early);
    platform::FrameLoop::main().runFrame();
    EXPECT_EQ(iterations, 0);
    EXPECT_EQ(log, (std::vector<std::string>{"cancelled"}));

    // Cancelled during its own iteration: ends at that turn.
    log.clear();
    AsyncTask* self = nullptr;
    AsyncTask during([&] {
        self->cancel();
        return true;
    }, [&] { log.push_back("finish"); }, [&] { log.push_back("cancelled"); });
    self = &during;
    EXPECT_FALSE(during.runIteration());
    during.finish();
    EXPECT_EQ(log, (std::vector<std::string>{"cancelled"}));
}

}  // namespace
