#pragma once

#include <memory>

#include "mobile/util/queue/IQueueTask.h"

namespace mobile::service::media {

// A task's link back to the queue that started it. A task may outlive its
// queue (a caller still holds its notifier when the media provider goes):
// with an owner set, the queue is told only while the owner lives.
class QueueLink {
public:
    void started(util::queue::IQueueTaskCompleteDelegate& delegate) { delegate_ = &delegate; }
    void setOwner(std::weak_ptr<void> owner) {
        owner_ = std::move(owner);
        watched_ = true;
    }
    void complete(util::queue::IQueueTask& task) {
        if (delegate_ && (!watched_ || !owner_.expired())) delegate_->taskComplete(task);
    }

private:
    util::queue::IQueueTaskCompleteDelegate* delegate_ = nullptr;
    std::weak_ptr<void> owner_;
    bool watched_ = false;
};

// The media provider's queue tasks: once started they run to their end
// (not stoppable), and they tell their queue through a QueueLink.
class ProviderTask : public util::queue::IQueueTask {
public:
    bool stoppable() const override { return false; }
    void stop() override {}
    // The queue's owner (the media provider), while which the queue is told.
    void setOwner(std::weak_ptr<void> owner) { queue_.setOwner(std::move(owner)); }

protected:
    QueueLink queue_;
};

}  // namespace mobile::service::media
