/*
 * Keeps one current notice and a priority queue of waiting ones in a single process-wide state.
 * acquire() files a task and starts it at once when nothing is current. A release() by the holder
 * goes through runNext(), which hands the front of the queue to makeCurrent() or, with nothing
 * waiting, leaves the lock free.
 */
#include "mobile/controller/notifications/NotificationsLock.h"

#include <stdexcept>

#include "common/util/logging/Log.h"

namespace mobile::controller::notifications {

using common::util::logging::Log;

NotificationsLock::State& NotificationsLock::state() {
    static State s;
    return s;
}

void NotificationsLock::acquire(std::shared_ptr<NotificationLockTask> owner, int priority, bool canOverrideCurrent) {
    if (!owner) throw std::logic_error("NotificationsLock: acquire needs a task");
    Entry entry{owner, priority, std::type_index(typeid(*owner)), canOverrideCurrent};
    auto& s = state();
    if (s.current && s.current->id == entry.id) {
        if (canOverrideCurrent) makeCurrent(std::move(entry));
        return;
    }
    Log::d("Acquiring lock", TAG);
    // The search stops at the first entry of lower priority or of the same kind. With priorities
    // 2, 1, 0 waiting, a new kind at 1 passes the 2 and the 1 and goes in before the 0.
    auto it = s.queue.begin();
    while (it != s.queue.end() && it->priority >= priority && it->id != entry.id) ++it;
    if (it != s.queue.end() && it->id == entry.id)
        *it = std::move(entry);
    else
        s.queue.insert(it, std::move(entry));
    if (!s.current) runNext();
}

void NotificationsLock::release(const NotificationLockTask& owner) {
    auto& s = state();
    if (!s.current || s.current->owner.get() != &owner) {
        Log::w("Release by a task that does not hold the lock ignored", TAG);
        return;
    }
    Log::d("Releasing lock", TAG);
    // owner may be destroyed during this call, when the lock held its last reference.
    runNext();
}

void NotificationsLock::runNext() {
    auto& s = state();
    if (s.queue.empty()) {
        Log::d("All locks released", TAG);
        s.current.reset();
        return;
    }
    // The entry leaves the queue before its task runs, because run() may itself acquire or release
    // and so change the queue.
    Entry next = std::move(s.queue.front());
    s.queue.erase(s.queue.begin());
    makeCurrent(std::move(next));
}

void NotificationsLock::makeCurrent(Entry entry) {
    Log::d("Lock acquired, running task", TAG);
    auto& s = state();
    s.current = std::move(entry);
    auto task = s.current->owner;  // run() may release and drop the entry
    task->run();
}

bool NotificationsLock::isHeld() { return state().current.has_value(); }

const NotificationLockTask* NotificationsLock::currentTask() {
    return state().current ? state().current->owner.get() : nullptr;
}

std::size_t NotificationsLock::queueLength() { return state().queue.size(); }

void NotificationsLock::resetForNewContext() { state() = State{}; }

}  // namespace mobile::controller::notifications
