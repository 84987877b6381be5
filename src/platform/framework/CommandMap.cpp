/*
 * Connects events on a bus to commands and keeps waiting commands alive. A mapped event reaches
 * the listener made in add(), which checks that the mapping is still active and matches, then
 * passes a shared event to the mapping's run function. prepare() gives a command its map, a weak
 * tracker of the map's life, the event and a weak handle to itself; detain() and release() depend
 * on these. Detained commands are held in detained_ until released, then handed to released_.
 */
#include "platform/framework/CommandMap.h"

#include <algorithm>

#include "platform/core/Activity.h"
#include "platform/framework/MediatorMap.h"

namespace platform {

// --- Command ------------------------------------------------------------------

CommandMap& Command::map() const {
    if (!map_) throw std::logic_error("Command: not made by a command map");
    if (mapGone()) throw std::logic_error("Command: its command map is gone");
    return *map_;
}

// False for a command that no map prepared, so release() and dispatch() on such a command go on to
// map() and throw, while isDetained() answers false.
bool Command::mapGone() const { return map_ && mapLife_.expired(); }

CommandMap& Command::commandMap() const { return map(); }
Injector& Command::injector() const { return map().injector(); }
MediatorMap& Command::mediatorMap() const { return *map().injector().get<MediatorMap>(); }
EventDispatcher& Command::eventDispatcher() const { return map().eventDispatcher(); }
bool Command::dispatch(const EventPtr& event) const {
    if (mapGone()) return false;
    return eventDispatcher().dispatchEvent(event);
}

void Command::detain() {
    auto self = self_.lock();
    if (!self) throw std::logic_error("Command: detain() needs a command made by a command map");
    if (mapGone()) return;
    map().detain(self);
}

void Command::release() {
    if (!mapGone()) map().release(*this);
}
bool Command::isDetained() const { return map_ && !mapGone() && map_->isDetained(*this); }

// --- CommandMap ---------------------------------------------------------------

CommandMap::CommandMap(EventDispatcher& eventDispatcher, Injector& injector)
    : bus_(eventDispatcher), injector_(injector) {}

CommandMap::~CommandMap() {
    // Expiring first makes mapGone() true for commands that outlive the map, so their raw map_
    // pointer is no longer followed.
    life_.expire();
    unmapEvents();
    releaseAll();
}

void CommandMap::add(Key key, bool oneShot, std::function<bool(Event&)> matches,
                     std::function<void(const EventPtr&)> run) {
    auto mapping = std::make_shared<Mapping>();
    mapping->oneShot = oneShot;
    std::weak_ptr<Mapping> weak = mapping;
    mapping->listener = bus_.subscribe(
        key.type,
        [this, weak, key, matches = std::move(matches), run = std::move(run)](Event& e) {
            auto m = weak.lock();
            if (!m || !m->active || !matches(e)) return;
            EventPtr event = e.weak_from_this().lock();
            if (!event) event = e.clone();  // dispatched from a plain object: the command gets a copy
            // Removed before the run, so a command that dispatches the same event again cannot
            // start itself a second time.
            if (m->oneShot) remove(key);
            noteActivity();
            run(event);
        },
        0, life_.tracker());
    mappings_.emplace(std::move(key), std::move(mapping));
}

void CommandMap::remove(const Key& key) {
    auto it = mappings_.find(key);
    if (it == mappings_.end()) return;
    // This copy keeps the mapping alive after the erase, for the two steps below.
    std::shared_ptr<Mapping> m = it->second;
    mappings_.erase(it);
    m->active = false;
    m->listener.cancel();
}

void CommandMap::unmapEvents() {
    auto mappings = std::move(mappings_);
    mappings_.clear();
    for (auto& [key, m] : mappings) {
        // The flag also stops a listener that is still reached after this point.
        m->active = false;
        m->listener.cancel();
    }
}

void CommandMap::prepare(Command& command, const std::shared_ptr<Command>& self, EventPtr event) {
    command.map_ = this;
    command.mapLife_ = life_.tracker();
    command.event_ = std::move(event);
    command.self_ = self;
}

void CommandMap::detain(const std::shared_ptr<Command>& command) {
    // One entry per command: after two detain() calls a single release() is enough.
    if (!command || isDetained(*command)) return;
    detained_.push_back(command);
}

void CommandMap::release(Command& command) {
    auto it = std::find_if(detained_.begin(), detained_.end(),
                           [&](const std::shared_ptr<Command>& c) { return c.get() == &command; });
    if (it == detained_.end()) return;
    // Taking ownership before the erase keeps the command from being destroyed inside its own
    // callback.
    std::shared_ptr<Command> keep = std::move(*it);
    detained_.erase(it);
    released_.add(std::move(keep));
}

bool CommandMap::isDetained(const Command& command) const {
    return std::any_of(detained_.begin(), detained_.end(),
                       [&](const std::shared_ptr<Command>& c) { return c.get() == &command; });
}

void CommandMap::releaseAll() {
    auto detained = std::move(detained_);
    detained_.clear();
    for (auto& c : detained) released_.add(std::move(c));
}

}  // namespace platform
