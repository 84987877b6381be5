#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Event.h"
#include "platform/core/Lifetime.h"

namespace platform {

using ListenerId = uint64_t;

class EventDispatcher;

// One bus listener, removed when the handle is destroyed, reassigned or
// cancelled. Move-only; safe when the dispatcher went first. Receivers keep
// their subscriptions as members and need no teardown code of their own.
class Subscription {
public:
    Subscription() = default;
    Subscription(Subscription&& other) noexcept { take(other); }
    Subscription& operator=(Subscription&& other) noexcept {
        if (this != &other) {
            cancel();
            take(other);
        }
        return *this;
    }
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;
    ~Subscription() { cancel(); }

    // Removes the listener (when its dispatcher still exists); idempotent.
    void cancel();
    // True while the handle holds a listener of a dispatcher that exists.
    bool active() const { return id_ != 0 && !dispatcherLife_.expired(); }
    explicit operator bool() const { return active(); }
    // The listener's id (0 for an empty handle).
    ListenerId id() const { return id_; }

private:
    friend class EventDispatcher;
    Subscription(EventDispatcher* dispatcher, std::weak_ptr<void> dispatcherLife, ListenerId id)
        : dispatcher_(dispatcher), dispatcherLife_(std::move(dispatcherLife)), id_(id) {}
    void take(Subscription& other) {
        dispatcher_ = std::exchange(other.dispatcher_, nullptr);
        dispatcherLife_ = std::exchange(other.dispatcherLife_, {});
        id_ = std::exchange(other.id_, 0);
    }

    EventDispatcher* dispatcher_ = nullptr;
    std::weak_ptr<void> dispatcherLife_;
    ListenerId id_ = 0;
};

// Listener registry and dispatch with the runtime's rules:
// - listeners run by priority (higher first), then in the order they were added;
// - a listener added during a dispatch is not called in that dispatch;
// - a listener removed during a dispatch before its turn is not called;
// - a weak listener (bound to a tracker) is dropped once the tracker expires;
// - bubbling events travel through eventParent() after the target.
class EventDispatcher {
public:
    using Listener = std::function<void(Event&)>;

    EventDispatcher() = default;
    EventDispatcher(const EventDispatcher&) = delete;
    EventDispatcher& operator=(const EventDispatcher&) = delete;
    virtual ~EventDispatcher();

    ListenerId addEventListener(const std::string& type, Listener listener, int priority = 0);
    // Weak listening: the listener is called only while `tracker` is alive.
    ListenerId addEventListener(const std::string& type, Listener listener, int priority,
                                std::weak_ptr<void> tracker);
    // Listeners added with an owner can all be removed at once by that owner.
    ListenerId addOwnedListener(const void* owner, const std::string& type, Listener listener,
                                int priority = 0);

    // The same listeners held by a handle that removes them (Subscription).
    [[nodiscard]] Subscription subscribe(const std::string& type, Listener listener, int priority = 0);
    [[nodiscard]] Subscription subscribe(const std::string& type, Listener listener, int priority,
                                         std::weak_ptr<void> tracker);

    void removeEventListener(ListenerId id);
    void removeEventListener(const std::string& /*type*/, ListenerId id) { removeEventListener(id); }
    void removeListenersOf(const void* owner);
    void removeAllListeners(const std::string& type);
    void removeAllListeners();

    bool hasEventListener(const std::string& type) const;
    // True when this object or a bubbling ancestor listens to `type`.
    bool willTrigger(const std::string& type) const;

    // Dispatches the event; returns false when a listener prevented its default.
    bool dispatchEvent(const EventPtr& event);
    bool dispatchEvent(Event& event);

    template <class E, class... A>
    bool dispatch(A&&... args) {
        return dispatchEvent(std::make_shared<E>(std::forward<A>(args)...));
    }
    bool dispatch(const std::string& type) { return dispatchEvent(std::make_shared<Event>(type)); }

protected:
    // The next dispatcher on the bubbling path (the display parent).
    virtual EventDispatcher* eventParent() const { return nullptr; }
    // Called after a listener for `type` was added, so a subclass can keep an
    // index of who listens for what (display objects index "enterFrame").
    virtual void listenerAdded(const std::string& /*type*/) {}

private:
    struct Entry {
        ListenerId id;
        std::string type;
        Listener fn;
        int priority;
        bool weak = false;
        std::weak_ptr<void> tracker;
        const void* owner = nullptr;
        bool removed = false;
    };
    using EntryPtr = std::shared_ptr<Entry>;

    ListenerId add(EntryPtr entry);
    void invoke(Event& event, EventPhase phase);

    std::map<std::string, std::vector<EntryPtr>> listeners_;
    Lifetime life_;
    static ListenerId nextId_;
};

}  // namespace platform
