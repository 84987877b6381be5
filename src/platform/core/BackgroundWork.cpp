#include "platform/core/BackgroundWork.h"

#include <future>

#include "platform/core/WorkerThread.h"

namespace platform {

WorkerThread& backgroundWorker() {
    // Never destroyed: a job still running at exit must not find its thread
    // object gone, and stopping would free dropped jobs' values at exit.
    static auto* worker = new WorkerThread();
    return *worker;
}

void drainBackgroundWorker() {
    std::promise<void> drained;
    auto done = drained.get_future();
    backgroundWorker().push([&drained] { drained.set_value(); });
    done.wait();
}

void releaseInBackground(Value value) {
    // Plain values own nothing worth moving to another thread.
    if (!value.isArray() && !value.isObject()) return;
    backgroundWorker().push([value = std::move(value)]() mutable { value = Value(); });
}

}  // namespace platform
