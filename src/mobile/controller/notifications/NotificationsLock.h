#pragma once

#include <memory>
#include <optional>
#include <typeindex>
#include <vector>

#include "mobile/controller/notifications/NotificationLockTask.h"

namespace mobile::controller::notifications {

// Lets one unsolicited modal notice show at a time; the others wait by
// priority. Process-wide: it outlives a context, and a reset frees it.
//
// - Tasks are told apart by their class. acquire() for the kind that holds
//   the lock replaces the running task only with canOverrideCurrent (the
//   replaced task is not told), and is ignored otherwise.
// - A waiting task of the same kind is replaced in its place, unless a task
//   of lower priority stands before it: then the newcomer goes before that
//   one. Equal priorities keep their arrival order.
// - run() is called inside acquire() or release(), before they return.
// - release(owner) counts only from the task that holds the lock; any other
//   release is logged and ignored, so a notice finished elsewhere cannot free
//   the lock that another notice holds.
class NotificationsLock {
public:
    static constexpr int PRIORITY_LOW = 0;
    static constexpr int PRIORITY_MEDIUM = 1;
    static constexpr int PRIORITY_HIGH = 2;
    static constexpr const char* TAG = "NotificationsLock";

    static void acquire(std::shared_ptr<NotificationLockTask> owner, int priority, bool canOverrideCurrent = false);
    static void release(const NotificationLockTask& owner);

    static bool isHeld();
    static const NotificationLockTask* currentTask();
    static std::size_t queueLength();
    // A reset in place: the old context's notices are gone with it.
    static void resetForNewContext();

private:
    struct Entry {
        std::shared_ptr<NotificationLockTask> owner;
        int priority;
        std::type_index id;
        bool canOverride;
    };
    struct State {
        std::optional<Entry> current;
        std::vector<Entry> queue;
    };
    static State& state();
    static void makeCurrent(Entry entry);
    static void runNext();
};

}  // namespace mobile::controller::notifications
