#pragma once

#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/core/EventDispatcher.h"

namespace platform {

// Listeners that one object (a mediator, a controller) adds to dispatchers and
// removes all at once. A listener typed on an event class is called only for
// events of that class (or a subclass). Listeners go quiet when the map is
// destroyed.
class EventMap {
public:
    EventMap() = default;
    ~EventMap() { unmapListeners(); }
    EventMap(const EventMap&) = delete;
    EventMap& operator=(const EventMap&) = delete;

    // A dispatcher that is gone first is skipped when the listeners are
    // removed.
    template <class E = Event>
    ListenerId mapListener(const std::shared_ptr<EventDispatcher>& dispatcher, const std::string& type,
                           std::type_identity_t<std::function<void(E&)>> listener, int priority = 0) {
        return mapListener<E>(*dispatcher, type, std::move(listener), priority);
    }
    template <class E = Event>
    ListenerId mapListener(EventDispatcher& dispatcher, const std::string& type,
                           std::type_identity_t<std::function<void(E&)>> listener, int priority = 0) {
        entries_.push_back(dispatcher.subscribe(type, wrap<E>(std::move(listener)), priority, life_.tracker()));
        return entries_.back().id();
    }

    void unmapListener(ListenerId id);
    void unmapListeners();
    std::size_t size() const { return entries_.size(); }

private:
    template <class E>
    static EventDispatcher::Listener wrap(std::function<void(E&)> fn) {
        static_assert(std::is_base_of_v<Event, E>, "listeners take an Event or a subclass");
        if constexpr (std::is_same_v<E, Event>) {
            return fn;
        } else {
            return [fn = std::move(fn)](Event& e) {
                if (auto* typed = dynamic_cast<E*>(&e)) fn(*typed);
            };
        }
    }
    std::vector<Subscription> entries_;
    Lifetime life_;
};

}  // namespace platform
