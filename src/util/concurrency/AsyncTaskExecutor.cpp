/*
 * Shares the time of each frame among the scheduled tasks. schedule() adds to the waiting list
 * and, when the executor is idle, puts run() on the frame beacon. run() takes that list over,
 * iterates its tasks in rotation, then joins the remaining ones with those scheduled meanwhile,
 * and leaves the beacon when none remain. The position is both the rotation cursor and, when
 * negative, the idle mark, so schedule(), run() and cancelAll() must keep it in step with the
 * beacon registration.
 */
#include "util/concurrency/AsyncTaskExecutor.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "common/util/logging/Log.h"
#include "platform/core/Activity.h"
#include "platform/core/Clock.h"
#include "platform/core/FrameLoop.h"
#include "util/EnterFrameBeacon.h"

namespace util::concurrency {

using common::util::logging::Log;

namespace {

constexpr const char* kAsyncTaskExecutorTag = "AsyncTaskExecutor";

// A task that stops, without finishing, once its owner is gone.
class OwnedTask : public IAsyncTask {
public:
    OwnedTask(IAsyncTaskPtr task, std::weak_ptr<void> owner) : task_(std::move(task)), owner_(std::move(owner)) {}
    // An expired owner reads as "no more work", so the executor removes the task in the normal way
    // and finish() below does nothing.
    bool runIteration() override { return !owner_.expired() && task_->runIteration(); }
    void finish() override {
        // Checked again, since the owner may have gone during the last iteration.
        if (!owner_.expired()) task_->finish();
    }

private:
    IAsyncTaskPtr task_;
    std::weak_ptr<void> owner_;
};

struct Executor {
    std::optional<std::vector<IAsyncTaskPtr>> tasks;
    int64_t position = -1;  // -1: idle, not on the beacon
    int64_t budget = AsyncTaskExecutor::DEFAULT_EXECUTION_TIME;
    int64_t lastDuration = 0;
    int64_t endTime = 0;
    bool cancelledDuringRun = false;
    bool running = false;
    size_t workingSize = 0;

    void registerOnBeacon() {
        // lifetime: the executor is a static that outlives every frame
        EnterFrameBeacon::add(this, [this] { return run(); });
    }

    // Returns false when the task failed (and must be dropped).
    static bool iterate(IAsyncTask& task, bool& more) {
        platform::noteActivity();
        try {
            more = task.runIteration();
            return true;
        } catch (const std::exception& e) {
            Log::e(std::string("Task failed and was dropped: ") + e.what(), kAsyncTaskExecutorTag);
        } catch (...) {
            Log::e("Task failed and was dropped", kAsyncTaskExecutorTag);
        }
        more = false;
        return false;
    }

    static void finish(IAsyncTask& task) {
        try {
            task.finish();
        } catch (const std::exception& e) {
            Log::e(std::string("Task finish failed: ") + e.what(), kAsyncTaskExecutorTag);
        } catch (...) {
            Log::e("Task finish failed", kAsyncTaskExecutorTag);
        }
    }

    bool run() {
        const int64_t start = platform::getTimer();
        // Time since the last run pays off its length. With a budget of 100, a run of 250 ms and a
        // next frame 16 ms later, 234 is left and that frame is skipped.
        lastDuration -= std::max<int64_t>(0, start - endTime);
        if (lastDuration > budget) return true;  // skip this frame
        const auto& loop = platform::FrameLoop::main();
        // What the turn did before, and the drawing still to come in the frame.
        const int64_t before = std::max<int64_t>(0, start - static_cast<int64_t>(loop.turnStartedAt())) +
                               static_cast<int64_t>(loop.recentRenderMs());

        // Iterations may call schedule() or cancelAll(), which change `tasks`; the local list
        // keeps its elements in place and the running task alive meanwhile.
        std::vector<IAsyncTaskPtr> working = tasks ? std::move(*tasks) : std::vector<IAsyncTaskPtr>{};
        tasks.emplace();  // tasks scheduled during the run go here
        running = true;
        lastDuration = 0;
        // The position carries over between runs, so a run that stopped after the first of three
        // tasks resumes with the second.
        if (position < 0 || position >= static_cast<int64_t>(working.size())) position = 0;

        while (!working.empty()) {
            // `working` is this run's own: only this loop changes it.
            bool more = false;
            bool ok = iterate(*working[static_cast<size_t>(position)], more);
            if (more) {
                ++position;
            } else {
                // The local pointer keeps the task alive for finish() once it is off the list. The
                // position stays, as the next task moves into the gap: when B of [A, B, C] ends at
                // index 1, C is next at index 1.
                IAsyncTaskPtr task = std::move(working[static_cast<size_t>(position)]);
                working.erase(working.begin() + position);
                if (ok) finish(*task);
            }
            if (position >= static_cast<int64_t>(working.size())) position = 0;
            lastDuration = platform::getTimer() - start;
            // Tested after the iteration, so even a used-up budget lets one task advance. With a
            // budget of 100 and 30 ms in `before`, the loop goes on while the run has taken less
            // than 70 ms.
            if (!(before + lastDuration < budget) || cancelledDuringRun) break;
        }

        running = false;
        std::vector<IAsyncTaskPtr> scheduled = tasks ? std::move(*tasks) : std::vector<IAsyncTaskPtr>{};
        if (cancelledDuringRun) {
            cancelledDuringRun = false;
            working.clear();
            // Tasks scheduled after the cancel found a negative position, so schedule() has
            // already put the executor back on the beacon.
            position = scheduled.empty() ? -1 : 0;
        }
        // Appending at the end keeps the position pointing at the same task.
        for (auto& t : scheduled) working.push_back(std::move(t));

        if (!working.empty()) {
            tasks = std::move(working);
            endTime = start + lastDuration;
            if (position < 0) position = 0;
            return true;
        }
        tasks.reset();
        position = -1;
        EnterFrameBeacon::remove(this);
        return false;
    }
};

Executor& executor() {
    static Executor e;
    return e;
}

}  // namespace

void AsyncTaskExecutor::schedule(IAsyncTaskPtr task) {
    if (!task) return;
    Executor& ex = executor();
    if (!ex.tasks) ex.tasks.emplace();
    ex.tasks->push_back(std::move(task));
    // Only an idle executor registers. Clearing the duration keeps an earlier long run from
    // delaying the new task.
    if (ex.position < 0) {
        ex.position = 0;
        ex.lastDuration = 0;
        ex.endTime = platform::getTimer();
        ex.registerOnBeacon();
    }
}

void AsyncTaskExecutor::schedule(IAsyncTaskPtr task, std::weak_ptr<void> owner) {
    if (!task || owner.expired()) return;
    schedule(std::make_shared<OwnedTask>(std::move(task), std::move(owner)));
}

void AsyncTaskExecutor::setExecutionTime(double milliseconds) {
    // The loop reads the budget after each iteration, so a change made by a task affects the
    // current run.
    executor().budget = static_cast<int64_t>(milliseconds);
}

int AsyncTaskExecutor::executionTime() { return static_cast<int>(executor().budget); }

void AsyncTaskExecutor::cancelAll() {
    Executor& ex = executor();
    bool waiting = ex.tasks && !ex.tasks->empty();
    // During a run the current tasks are in the local list of run(), so an empty waiting list
    // alone does not mean there is nothing to cancel.
    if (!waiting && !ex.running) return;
    ex.tasks.reset();
    EnterFrameBeacon::remove(&ex);
    ex.position = -1;
    // run() cannot be unwound from here; the flag makes it stop after the current iteration and
    // discard its local list.
    if (ex.running) ex.cancelledDuringRun = true;
}

size_t AsyncTaskExecutor::numTasks() {
    const Executor& ex = executor();
    return ex.tasks ? ex.tasks->size() : 0;
}

bool AsyncTaskExecutor::isIdle() { return executor().position < 0; }

}  // namespace util::concurrency
