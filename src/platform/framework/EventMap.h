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

    // The dispatcher is held weakly: a dispatcher that is gone is skipped when
    // the listeners are removed.
    template <class E = Event>
    ListenerId mapListener(const std::shared_ptr<EventDispatcher>& dispatcher, const std::string& type,
                           std::type_identity_t<std::function<void(E&)>> listener, int priority = 0) {
        ListenerId id = dispatcher->addEventListener(type, wrap<E>(std::move(listener)), priority, life_);
        entries_.push_back(Entry{nullptr, dispatcher, true, id});
        return id;
    }
    // The dispatcher must outlive this map (or the removal of the listener).
    template <class E = Event>
    ListenerId mapListener(EventDispatcher& dispatcher, const std::string& type,
                           std::type_identity_t<std::function<void(E&)>> listener, int priority = 0) {
        ListenerId id = dispatcher.addEventListener(type, wrap<E>(std::move(listener)), priority, life_);
        entries_.push_back(Entry{&dispatcher, {}, false, id});
        return id;
    }

    void unmapListener(ListenerId id);
    void unmapListeners();
    std::size_t size() const { return entries_.size(); }

private:
    struct Entry {
        EventDispatcher* raw;
        std::weak_ptr<EventDispatcher> weak;
        bool isWeak;
        ListenerId id;
    };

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
    static void removeEntry(const Entry& e);

    std::vector<Entry> entries_;
    std::shared_ptr<char> life_ = std::make_shared<char>(0);
};

}  // namespace platform
