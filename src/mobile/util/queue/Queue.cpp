/*
 * Runs tasks in the order they were added, up to max_ at a time, and treats them as a batch that
 * is cleared once nothing runs or waits. position_ is the index of the last started task in
 * tasks_, so later entries are waiting and finished ones stay until the batch ends. add(),
 * remove(), taskComplete() and unpausing lead to startTasks(), which fills free slots. retains_
 * counts the callers sharing each task, so one caller's remove() does not end work that others
 * need.
 */
#include "mobile/util/queue/Queue.h"

#include <algorithm>
#include <stdexcept>

namespace mobile::util::queue {

Queue::Queue(int maxConcurrentTasks) : max_(maxConcurrentTasks) {
    if (max_ < 1) throw std::invalid_argument("A queue needs at least one concurrent task");
}

Queue::~Queue() = default;

bool Queue::isRunningTask(const IQueueTask* task) const {
    return std::any_of(running_.begin(), running_.end(), [task](const IQueueTaskPtr& t) { return t.get() == task; });
}

void Queue::eraseFromRunning(const IQueueTask* task) {
    std::erase_if(running_, [task](const IQueueTaskPtr& t) { return t.get() == task; });
}

void Queue::eraseFromBatch(const IQueueTask* task) {
    for (size_t i = 0; i < tasks_.size(); ++i) {
        if (tasks_[i].get() != task) continue;
        tasks_.erase(tasks_.begin() + static_cast<ptrdiff_t>(i));
        // Keeps position_ on the same task: with A, B, C and position_ 1, removing A makes it 0,
        // still B; removing C leaves it at 1.
        if (static_cast<int64_t>(i) <= position_) --position_;
        return;
    }
}

Queue& Queue::add(IQueueTaskPtr task) {
    if (!task) return *this;
    // Finished tasks remain in tasks_ until the batch ends, so adding one again before then has no
    // effect.
    bool present = std::any_of(tasks_.begin(), tasks_.end(), [&](const IQueueTaskPtr& t) { return t == task; });
    if (present) return *this;  // a task object stands in a batch once
    retains_[task.get()] = 1;
    tasks_.push_back(std::move(task));
    if (!paused_) startTasks();
    return *this;
}

void Queue::startTasks() {
    auto alive = life_.tracker();
    // The limits are read anew on each pass, because start() may complete its task at once and
    // re-enter this method through taskComplete().
    while (!paused_ && position_ + 1 < static_cast<int64_t>(tasks_.size()) &&
           static_cast<int>(running_.size()) < max_) {
        ++position_;
        IQueueTaskPtr task = tasks_[static_cast<size_t>(position_)];
        isRunning_ = true;
        running_.push_back(task);
        task->start(*this);
        // start() may have led to the queue's destruction, after which no member can be read.
        if (alive.expired()) return;
    }
    checkBatchEnd();
}

void Queue::checkBatchEnd() {
    if (!running_.empty()) return;
    isRunning_ = false;
    bool waiting = position_ + 1 < static_cast<int64_t>(tasks_.size());
    // Waiting tasks keep the batch alive, as happens when the queue is paused and the last running
    // task ends.
    if (waiting) return;
    tasks_.clear();
    position_ = -1;
    retains_.clear();
}

IQueueTaskPtr Queue::findEquivalentTask(const IQueueTask& task) const {
    // Running tasks are searched first, newest first, then waiting ones; finished tasks are passed
    // over.
    for (auto it = running_.rbegin(); it != running_.rend(); ++it)
        if ((*it)->equals(task)) return *it;
    for (size_t i = static_cast<size_t>(position_ + 1); i < tasks_.size(); ++i)
        if (tasks_[i]->equals(task)) return tasks_[i];
    return nullptr;
}

IQueueTaskPtr Queue::retainEquivalentTask(const IQueueTask& task) {
    IQueueTaskPtr found = findEquivalentTask(task);
    if (found) ++retains_[found.get()];
    return found;
}

int Queue::retainCount(const IQueueTask& task) const {
    auto it = retains_.find(&task);
    return it == retains_.end() ? 0 : it->second;
}

Queue& Queue::remove(const IQueueTaskPtr& task, bool force) {
    if (!task) return *this;
    auto retained = retains_.find(task.get());
    bool inBatch = std::any_of(tasks_.begin(), tasks_.end(), [&](const IQueueTaskPtr& t) { return t == task; });
    if (!inBatch || retained == retains_.end()) return *this;
    int remaining = --retained->second;
    // Other callers still hold the task, so an unforced remove just gives up one share.
    if (remaining > 0 && !force) return *this;

    if (!isRunningTask(task.get())) {
        // Waiting: out of the batch.
        retains_.erase(retained);
        eraseFromBatch(task.get());
        // A count above zero means a forced remove, so the remaining callers must be told.
        if (remaining > 0) task->abandon();
        checkBatchEnd();
        return *this;
    }
    if (!task->stoppable()) {
        // Runs on; its completion is handled as usual and reaches every caller.
        retains_.erase(retained);
        return *this;
    }
    // The parameter is a reference to the caller's pointer; this copy keeps the task alive through
    // stop() and abandon().
    IQueueTaskPtr keep = task;
    keep->stop();
    eraseFromRunning(keep.get());
    retains_.erase(keep.get());
    if (remaining > 0) keep->abandon();
    if (!paused_) startTasks();
    else checkBatchEnd();
    return *this;
}

void Queue::removeAll() {
    if (tasks_.empty()) return;
    // Waiting tasks go first, so the batch can end below once nothing runs.
    for (size_t i = static_cast<size_t>(position_ + 1); i < tasks_.size(); ++i) retains_.erase(tasks_[i].get());
    tasks_.resize(static_cast<size_t>(position_ + 1));
    // A copy is walked because the loop erases from running_. Tasks that cannot be stopped stay
    // there, and the batch lasts until they complete.
    std::vector<IQueueTaskPtr> started(running_.rbegin(), running_.rend());
    for (auto& task : started) {
        if (!task->stoppable()) continue;
        task->stop();
        eraseFromRunning(task.get());
        retains_.erase(task.get());
    }
    checkBatchEnd();
}

void Queue::taskComplete(IQueueTask& task) {
    // A completion from a task already removed or stopped is ignored.
    if (!isRunningTask(&task)) return;
    eraseFromRunning(&task);
    retains_.erase(&task);
    if (!paused_) startTasks();
    else checkBatchEnd();
}

void Queue::setPaused(bool paused) {
    if (paused == paused_) return;
    paused_ = paused;
    // Pausing leaves running tasks alone; it just holds back new starts until this call.
    if (!paused_) startTasks();
}

}  // namespace mobile::util::queue
