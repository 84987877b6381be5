/*
 * Keeps listeners in a map from event type to a list sorted by priority, and calls them for a
 * target and then its ancestors. Entries are shared, so invoke() can walk a copy of the list while
 * listeners add, remove or destroy things; each removal also sets `removed`, which is how a
 * running copy learns of it. Dispatchers may vanish in mid-dispatch too, so life trackers are
 * checked before going back to one. Subscription relies on the same trackers.
 */
#include "platform/core/EventDispatcher.h"

#include <algorithm>

namespace platform {

// One counter serves all dispatchers, so an id from one never matches a listener of another;
// starting at 1 leaves 0 for the empty Subscription.
ListenerId EventDispatcher::nextId_ = 1;

// life_ is declared after listeners_ and so expires first: a Subscription captured by a listener
// that dies with the map does not call back into it.
EventDispatcher::~EventDispatcher() {
    for (auto& [type, list] : listeners_)
        for (auto& e : list) e->removed = true;
}

ListenerId EventDispatcher::add(EntryPtr entry) {
    entry->id = nextId_++;
    auto& list = listeners_[entry->type];
    // Keep the list sorted by priority, insertion order among equals.
    auto pos = std::find_if(list.begin(), list.end(),
                            [&](const EntryPtr& e) { return e->priority < entry->priority; });
    // With priorities 10, 5, 5, 0 in the list, a new 5 goes in just before the 0; when no entry is
    // lower, pos is the end.
    list.insert(pos, entry);
    listenerAdded(entry->type);
    return entry->id;
}

ListenerId EventDispatcher::addEventListener(const std::string& type, Listener listener,
                                             int priority) {
    auto e = std::make_shared<Entry>();
    e->type = type;
    e->fn = std::move(listener);
    e->priority = priority;
    return add(std::move(e));
}

ListenerId EventDispatcher::addEventListener(const std::string& type, Listener listener,
                                             int priority, std::weak_ptr<void> tracker) {
    auto e = std::make_shared<Entry>();
    e->type = type;
    e->fn = std::move(listener);
    e->priority = priority;
    e->weak = true;
    e->tracker = std::move(tracker);
    return add(std::move(e));
}

ListenerId EventDispatcher::addOwnedListener(const void* owner, const std::string& type,
                                             Listener listener, int priority) {
    auto e = std::make_shared<Entry>();
    e->type = type;
    e->fn = std::move(listener);
    e->priority = priority;
    e->owner = owner;
    return add(std::move(e));
}

void Subscription::cancel() {
    // dispatcher_ is a raw pointer, so the tracker must be checked before it is used.
    if (id_ != 0 && !dispatcherLife_.expired()) dispatcher_->removeEventListener(id_);
    dispatcher_ = nullptr;
    dispatcherLife_.reset();
    id_ = 0;
}

Subscription EventDispatcher::subscribe(const std::string& type, Listener listener, int priority) {
    return Subscription(this, life_.tracker(), addEventListener(type, std::move(listener), priority));
}

Subscription EventDispatcher::subscribe(const std::string& type, Listener listener, int priority,
                                        std::weak_ptr<void> tracker) {
    return Subscription(this, life_.tracker(),
                        addEventListener(type, std::move(listener), priority, std::move(tracker)));
}

// An id does not tell its type, so the lists are searched in turn; an unknown id changes nothing.
void EventDispatcher::removeEventListener(ListenerId id) {
    for (auto& [type, list] : listeners_) {
        for (auto it = list.begin(); it != list.end(); ++it) {
            if ((*it)->id == id) {
                (*it)->removed = true;
                list.erase(it);
                return;
            }
        }
    }
}

void EventDispatcher::removeListenersOf(const void* owner) {
    for (auto& [type, list] : listeners_) {
        std::erase_if(list, [&](const EntryPtr& e) {
            // Listeners added without an owner carry a null owner, so passing null removes all of
            // those.
            if (e->owner != owner) return false;
            e->removed = true;
            return true;
        });
    }
}

void EventDispatcher::removeAllListeners(const std::string& type) {
    auto it = listeners_.find(type);
    if (it == listeners_.end()) return;
    for (auto& e : it->second) e->removed = true;
    listeners_.erase(it);
}

void EventDispatcher::removeAllListeners() {
    for (auto& [type, list] : listeners_)
        for (auto& e : list) e->removed = true;
    listeners_.clear();
}

bool EventDispatcher::hasEventListener(const std::string& type) const {
    auto it = listeners_.find(type);
    if (it == listeners_.end()) return false;
    // An expired weak listener may still sit in the list until a dispatch sweeps it out, so it is
    // not counted here.
    return std::any_of(it->second.begin(), it->second.end(),
                       [](const EntryPtr& e) { return !e->weak || !e->tracker.expired(); });
}

bool EventDispatcher::willTrigger(const std::string& type) const {
    for (const EventDispatcher* d = this; d; d = d->eventParent())
        if (d->hasEventListener(type)) return true;
    return false;
}

void EventDispatcher::invoke(Event& event, EventPhase phase) {
    auto it = listeners_.find(event.type());
    if (it == listeners_.end() || it->second.empty()) return;
    // Snapshot: listeners added now wait for the next dispatch.
    std::vector<EntryPtr> snapshot = it->second;
    std::weak_ptr<void> alive = life_.tracker();
    event.currentTarget_ = this;
    event.phase_ = phase;
    bool sawExpired = false;
    for (auto& e : snapshot) {
        if (alive.expired()) return;  // this dispatcher was destroyed by a listener
        if (e->removed) continue;
        if (e->weak && e->tracker.expired()) {
            sawExpired = true;
            continue;
        }
        // The snapshot shares ownership of the entry, so a listener that removes itself does not
        // destroy the function it is running in.
        e->fn(event);
        if (event.immediatePropagationStopped()) break;
    }
    if (sawExpired && !alive.expired()) {
        // Looked up again because a listener may have erased this type from the map, which would
        // leave `it` dangling.
        auto found = listeners_.find(event.type());
        if (found != listeners_.end())
            std::erase_if(found->second, [](const EntryPtr& e) {
                if (!e->weak || !e->tracker.expired()) return false;
                e->removed = true;
                return true;
            });
    }
}

bool EventDispatcher::dispatchEvent(Event& event) {
    event.target_ = this;
    event.stopped_ = event.stoppedNow_ = event.prevented_ = false;
    // Collect the bubbling path first: listeners may change the tree.
    std::vector<EventDispatcher*> path;
    std::vector<std::weak_ptr<void>> lives;
    if (event.bubbles()) {
        for (EventDispatcher* p = eventParent(); p; p = p->eventParent()) {
            path.push_back(p);
            lives.push_back(p->life_.tracker());
        }
    }
    invoke(event, EventPhase::AtTarget);
    // From here on no member of this object is touched, since a listener may have destroyed it.
    for (size_t i = 0; i < path.size() && !event.propagationStopped(); ++i) {
        // A destroyed ancestor ends the bubbling: those above it do not get the event either.
        if (lives[i].expired()) break;
        path[i]->invoke(event, EventPhase::Bubbling);
    }
    event.currentTarget_ = nullptr;
    event.phase_ = EventPhase::None;
    return !event.isDefaultPrevented();
}

bool EventDispatcher::dispatchEvent(const EventPtr& event) {
    EventPtr keep = event;  // listeners may drop the last other reference
    return dispatchEvent(*keep);
}

}  // namespace platform
