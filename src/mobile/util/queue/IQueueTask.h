#pragma once

#include <memory>

#include "mobile/util/queue/IQueueTaskCompleteDelegate.h"

namespace mobile::util::queue {

// A task of Queue.
class IQueueTask {
public:
    virtual ~IQueueTask() = default;

    // Begins the work; the task calls delegate.taskComplete(*this) once when
    // the work is over, possibly before start() returns.
    virtual void start(IQueueTaskCompleteDelegate& delegate) = 0;
    // True when the other task would do the same work, so one can serve both.
    virtual bool equals(const IQueueTask& other) const = 0;
    // Whether the task can be stopped while it runs.
    virtual bool stoppable() const = 0;
    // Aborts the running work; a stopped task reports no completion.
    virtual void stop() = 0;

    // The queue dropped the task (a forced remove) while other callers that
    // retained it still wait for it: the task must tell all of them that it
    // ended without a result. Called once, after stop() for a running task.
    virtual void abandon() {}
};

using IQueueTaskPtr = std::shared_ptr<IQueueTask>;

}  // namespace mobile::util::queue
