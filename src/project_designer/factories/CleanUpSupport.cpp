/*
 * Implements a registry of listener and timer bindings for one owner. Each listener becomes a
 * record holding its subscription, and each timer a record holding its connections, so dropping a
 * record ends its callbacks. Single bindings can be taken away early; cleanup() ends the rest and
 * also stops the timers.
 */
#include "project_designer/factories/CleanUpSupport.h"

#include <algorithm>

namespace project_designer::factories {

EventListenerReference::EventListenerReference(platform::EventDispatcher& source, std::string type,
                                               Listener listener, bool useCapture, int priority)
    : source_(&source), type_(std::move(type)), listener_(std::move(listener)), capture_(useCapture) {
    // The record holds the listener; the source calls it only while the
    // subscription lives, so a disposed record is never called back.
    Listener held = listener_;
    subscription_ = source.subscribe(type_, [held](platform::Event& e) { (*held)(e); }, priority);
}

void CleanUpSupport::make(platform::EventDispatcher& dispatcher, const std::string& eventType, Listener listener,
                          bool useCapture, int priority) {
    listeners_.push_back(
        std::make_unique<EventListenerReference>(dispatcher, eventType, std::move(listener), useCapture, priority));
}

void CleanUpSupport::remove(const platform::EventDispatcher& dispatcher, const std::string& eventType,
                            const Listener& listener, bool useCapture) {
    // Runs backwards so that erasing does not shift records still to be visited: after erasing
    // index 1 of 3, the old index 2 moves to 1, but the loop goes on with 0. An empty list skips
    // the loop.
    for (size_t i = listeners_.size(); i-- > 0;) {
        auto& r = *listeners_[i];
        if (r.d() == &dispatcher && r.e() == eventType && r.l() == listener && r.c() == useCapture) {
            r.dispose();
            listeners_.erase(listeners_.begin() + static_cast<long>(i));
        }
    }
}

void CleanUpSupport::removeAll(const platform::EventDispatcher& dispatcher) {
    for (size_t i = listeners_.size(); i-- > 0;) {
        if (listeners_[i]->d() != &dispatcher) continue;
        listeners_[i]->dispose();
        listeners_.erase(listeners_.begin() + static_cast<long>(i));
    }
}

void CleanUpSupport::addTimer(const std::shared_ptr<platform::Timer>& timer, TimerEvent event,
                              std::function<void()> fn) {
    // Null timers are refused here, so every record has a timer and cleanup() can stop it without
    // a test.
    if (!timer) return;
    TimerRecord* record = findTimer(timer.get());
    if (!record) {
        timers_.push_back({timer, {}});
        // Taken after the push, which may move the records in memory; an earlier pointer could
        // dangle.
        record = &timers_.back();
    }
    auto& signal = event == TIMER ? timer->tick : timer->complete;
    // A timer has one record however often it is added, but each call connects another function,
    // and all of them run.
    record->connections.emplace_back(signal.connect(std::move(fn)));
}

void CleanUpSupport::removeTimer(const std::shared_ptr<platform::Timer>& timer) {
    auto it = std::find_if(timers_.begin(), timers_.end(), [&](const TimerRecord& r) { return r.timer == timer; });
    // Erasing the record destroys its scoped connections, which disconnects the functions.
    if (it != timers_.end()) timers_.erase(it);
}

void CleanUpSupport::cleanup() {
    // The lists are emptied before anything is disposed, so a binding added as a side effect goes
    // into the fresh list and does not disturb this loop.
    auto listeners = std::move(listeners_);
    listeners_.clear();
    for (auto& r : listeners) r->dispose();
    auto timers = std::move(timers_);
    timers_.clear();
    for (auto& t : timers) {
        // Disconnected before the stop, so stopping the timer cannot call back into the owner.
        t.connections.clear();
        t.timer->stop();
    }
}

bool CleanUpSupport::hasTimer(const std::shared_ptr<platform::Timer>& timer) const {
    return std::any_of(timers_.begin(), timers_.end(), [&](const TimerRecord& r) { return r.timer == timer; });
}

CleanUpSupport::TimerRecord* CleanUpSupport::findTimer(const platform::Timer* timer) {
    for (auto& r : timers_)
        if (r.timer.get() == timer) return &r;
    return nullptr;
}

}  // namespace project_designer::factories
