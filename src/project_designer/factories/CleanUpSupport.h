#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/EventDispatcher.h"
#include "platform/core/FrameLoop.h"
#include "platform/core/Signal.h"

namespace project_designer::factories {

// One registered listener: source, type, listener and capture flag, as
// CleanUpSupport compares them. Registers itself at construction (with the
// priority given) and stops listening at dispose() or destruction.
class EventListenerReference {
public:
    using Listener = std::shared_ptr<const platform::EventDispatcher::Listener>;

    EventListenerReference(platform::EventDispatcher& source, std::string type, Listener listener, bool useCapture,
                           int priority);

    const platform::EventDispatcher* d() const { return source_; }
    const std::string& e() const { return type_; }
    const Listener& l() const { return listener_; }
    bool c() const { return capture_; }

    void dispose() { subscription_.cancel(); }

private:
    const platform::EventDispatcher* source_;
    std::string type_;
    Listener listener_;
    bool capture_;
    platform::Subscription subscription_;
};

// The registry through which a designer view or controller keeps its event
// listeners and timers, so that cleanup() drops every one of them at once.
// It belongs to one owner and lives as long as it; the owner calls cleanup()
// in its own clean-up.
//
//   support.make(*holder, UtilEvent::DRAW_COMPLETE, [this](platform::Event&) { ... });
//   support.addTimer(timer, CleanUpSupport::TIMER_COMPLETE, [this] { notify(); });
//
// - A listener is a shared function: remove() compares listeners by that
//   identity (`listener()` makes one); make() with a plain function makes a
//   fresh one, which only removeAll() or cleanup() take away again.
// - No duplicate test is made: the same listener made twice is two records,
//   and one remove() takes both.
// - Sources are compared by identity. A source may go before the registry;
//   its records then only wait for disposal.
// - Listeners bound here never run after their record is disposed, also
//   when that happens during the source's dispatch.
// - Timers are platform::Timer objects (shared, so the registry can stop
//   them at cleanup()); their ticks are the "events" "timer" and
//   "timerComplete".
class CleanUpSupport {
public:
    using Listener = EventListenerReference::Listener;
    enum TimerEvent { TIMER, TIMER_COMPLETE };

    static Listener listener(platform::EventDispatcher::Listener fn) {
        return std::make_shared<const platform::EventDispatcher::Listener>(std::move(fn));
    }

    void make(platform::EventDispatcher& dispatcher, const std::string& eventType, Listener listener,
              bool useCapture = false, int priority = 0);
    void make(platform::EventDispatcher& dispatcher, const std::string& eventType,
              platform::EventDispatcher::Listener fn, bool useCapture = false, int priority = 0) {
        make(dispatcher, eventType, CleanUpSupport::listener(std::move(fn)), useCapture, priority);
    }
    // Disposes every record of that source, type, listener and capture flag.
    void remove(const platform::EventDispatcher& dispatcher, const std::string& eventType, const Listener& listener,
                bool useCapture = false);
    // Disposes every record of that source.
    void removeAll(const platform::EventDispatcher& dispatcher);

    // Keeps the timer and calls fn on its ticks (TIMER) or its completion.
    void addTimer(const std::shared_ptr<platform::Timer>& timer, TimerEvent event, std::function<void()> fn);
    // Forgets the timer and its listeners without stopping it; a timer not
    // kept here is ignored.
    void removeTimer(const std::shared_ptr<platform::Timer>& timer);

    // Disposes every record and stops every timer; the registry can be used
    // again afterwards.
    void cleanup();

    size_t listenerCount() const { return listeners_.size(); }
    bool hasTimer(const std::shared_ptr<platform::Timer>& timer) const;

private:
    struct TimerRecord {
        std::shared_ptr<platform::Timer> timer;
        std::vector<platform::ScopedConnection> connections;
    };
    TimerRecord* findTimer(const platform::Timer* timer);

    std::vector<std::unique_ptr<EventListenerReference>> listeners_;
    std::vector<TimerRecord> timers_;
};

}  // namespace project_designer::factories
