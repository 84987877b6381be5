/*
 * Builds a task from callbacks, with one cancelled flag deciding whether iterations go on and
 * which end callback runs.
 */
#include "util/concurrency/AsyncTask.h"

#include <stdexcept>

namespace util::concurrency {

AsyncTask::AsyncTask(std::function<bool()> onRunIteration, std::function<void()> onFinish,
                     std::function<void()> onCancelled)
    : onRunIteration_(std::move(onRunIteration)), onFinish_(std::move(onFinish)), onCancelled_(std::move(onCancelled)) {
    if (!onRunIteration_) throw std::invalid_argument("onRunIteration cannot be null");
}

bool AsyncTask::runIteration() {
    if (cancelled_) return false;
    bool more = onRunIteration_();
    // The flag is read again because the callback itself may have called cancel().
    return more && !cancelled_;
}

void AsyncTask::finish() {
    // A cancel() after the last iteration but before this call still selects the cancelled
    // callback.
    if (cancelled_) {
        if (onCancelled_) onCancelled_();
    } else if (onFinish_) {
        onFinish_();
    }
}

void AsyncTask::runSync() {
    while (runIteration()) {
    }
    finish();
}

}  // namespace util::concurrency
