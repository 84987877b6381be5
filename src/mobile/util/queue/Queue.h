#pragma once

#include <map>
#include <memory>
#include <vector>

#include "mobile/util/queue/IQueueTask.h"
#include "platform/core/Lifetime.h"

namespace mobile::util::queue {

// Runs tasks in the order they were added, at most `maxConcurrentTasks` at a
// time, and lets callers share a task that does the same work as theirs
// (retain counts). While paused no task starts; running tasks go on.
//
// The batch (`tasks()`) holds every task added since the queue was last
// empty: finished, running and waiting; it is emptied once nothing runs and
// nothing waits.
class Queue : public IQueueTaskCompleteDelegate {
public:
    explicit Queue(int maxConcurrentTasks);
    ~Queue() override;
    Queue(const Queue&) = delete;
    Queue& operator=(const Queue&) = delete;

    // Appends a task (retain count 1) and starts tasks when not paused.
    Queue& add(IQueueTaskPtr task);
    // An equal running task (latest started first), else an equal waiting one.
    IQueueTaskPtr findEquivalentTask(const IQueueTask& task) const;
    // The same, and the found task's retain count goes up by one.
    IQueueTaskPtr retainEquivalentTask(const IQueueTask& task);
    // One caller gives the task up. It is dropped (a running one stopped, when
    // stoppable) once no caller retains it, or at once with `force`; a forced
    // drop tells the remaining callers through IQueueTask::abandon().
    Queue& remove(const IQueueTaskPtr& task, bool force = false);
    // Drops the waiting tasks and stops the stoppable running ones.
    void removeAll();

    void taskComplete(IQueueTask& task) override;

    const std::vector<IQueueTaskPtr>& tasks() const { return tasks_; }
    const std::vector<IQueueTaskPtr>& runningTasks() const { return running_; }
    bool running() const { return isRunning_; }
    bool paused() const { return paused_; }
    void setPaused(bool paused);
    int maxConcurrentTasks() const { return max_; }
    // How many callers retain the task (0 once it finished or was dropped).
    int retainCount(const IQueueTask& task) const;

private:
    void startTasks();
    void checkBatchEnd();
    bool isRunningTask(const IQueueTask* task) const;
    void eraseFromBatch(const IQueueTask* task);
    void eraseFromRunning(const IQueueTask* task);

    int max_;
    std::vector<IQueueTaskPtr> tasks_;
    int64_t position_ = -1;  // index in tasks_ of the last started task
    std::vector<IQueueTaskPtr> running_;
    std::map<const IQueueTask*, int> retains_;
    bool isRunning_ = false;
    bool paused_ = false;
    platform::Lifetime life_;
};

}  // namespace mobile::util::queue
