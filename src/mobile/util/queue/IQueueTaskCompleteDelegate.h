#pragma once

namespace mobile::util::queue {

class IQueueTask;

// Told once by a task when its work is over.
class IQueueTaskCompleteDelegate {
public:
    virtual ~IQueueTaskCompleteDelegate() = default;
    virtual void taskComplete(IQueueTask& task) = 0;
};

}  // namespace mobile::util::queue
