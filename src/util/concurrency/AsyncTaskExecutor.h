#pragma once

#include <cstdint>
#include <memory>

#include "util/concurrency/IAsyncTask.h"

namespace util::concurrency {

// Runs time-sliced tasks on the frame beacon: each frame it runs one
// iteration of each task in turn (round-robin, resuming after the task that
// ran last) until the budget of the frame is used. What the loop did earlier
// in the same turn (answers arriving, the stock rows the database stored)
// counts against the budget (FrameLoop::turnStartedAt), and so does the
// drawing still to come in the frame, as long as the recent frames' longest
// took (FrameLoop::recentRenderMs). A frame is skipped while
// the last run's overshoot, less the time since it ended, is still above the
// budget. At least one iteration runs in every run that is not skipped.
//
// A task that throws is logged and dropped (without finish()); the other
// tasks go on.
class AsyncTaskExecutor {
public:
    AsyncTaskExecutor() = delete;

    static constexpr int DEFAULT_EXECUTION_TIME = 100;

    // Appends a task; its first iteration runs on a later frame.
    static void schedule(IAsyncTaskPtr task);
    // The same for work done on behalf of `owner`: once the owner is gone the
    // task gets no further iteration and no finish().
    static void schedule(IAsyncTaskPtr task, std::weak_ptr<void> owner);
    // The budget per frame in milliseconds (fractions are cut).
    static void setExecutionTime(double milliseconds);
    static int executionTime();
    // Drops every scheduled task; dropped tasks get no further iteration and
    // no finish(). Inside a run, the run stops after the current iteration;
    // tasks scheduled after the cancel are kept.
    static void cancelAll();

    // Number of tasks waiting or running (diagnostics, tests).
    static size_t numTasks();
    static bool isIdle();
};

}  // namespace util::concurrency
