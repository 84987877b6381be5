#include "platform/framework/ReleasePool.h"

#include "platform/core/FrameLoop.h"

namespace platform {

ReleasePool::~ReleasePool() {
    *self_ = nullptr;
    if (items_.empty()) return;
    // The pool may go while code of its objects is still running (a context
    // torn down from a command's callback): they go at the next turn instead.
    FrameLoop::main().post([items = std::move(items_)]() mutable { items.clear(); });
}

void ReleasePool::add(std::shared_ptr<void> object) {
    items_.push_back(std::move(object));
    if (scheduled_) return;
    scheduled_ = true;
    std::weak_ptr<ReleasePool*> weak = self_;
    FrameLoop::main().post([weak] {
        auto self = weak.lock();
        if (!self || !*self) return;
        (*self)->scheduled_ = false;
        (*self)->drain();
    });
}

void ReleasePool::drain() {
    while (!items_.empty()) {
        std::vector<std::shared_ptr<void>> items;
        items.swap(items_);
        items.clear();  // destructors may add more
    }
}

}  // namespace platform
