#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "platform/core/EventDispatcher.h"
#include "platform/framework/Command.h"
#include "platform/framework/Injector.h"
#include "platform/framework/ReleasePool.h"

namespace platform {

// Maps event types on the shared bus to command classes.
//
//   commandMap.mapEvent<LoadLocaleCommand, StartupEvent>(StartupEvent::APP_PROPERTIES_COMPLETE, true);
//
// A mapping names the event type, the command class, the event class (events
// of that class or a subclass start the command; Event matches all) and
// whether it is one-shot. Each mapping is its own bus listener, added when the
// mapping is made, so:
// - the commands of one type run in mapping order, after the listeners that
//   were added before the mapping and before those added after it;
// - every command runs to its end, nested dispatches included, before the
//   next one starts;
// - a mapping made during a dispatch does not run in it; one removed before
//   its turn does not run.
// A one-shot mapping is removed just before its command runs, so a nested
// dispatch of the same event cannot run it twice, and the command may map
// itself again. A second mapping of the same type, command and event class
// throws std::logic_error while the first exists; unmapping what is not mapped
// does nothing.
//
// The bus and the injector must outlive the command map.
class CommandMap {
public:
    CommandMap(EventDispatcher& eventDispatcher, Injector& injector);
    ~CommandMap();
    CommandMap(const CommandMap&) = delete;
    CommandMap& operator=(const CommandMap&) = delete;

    template <class C, class E = Event>
    void mapEvent(const std::string& type, bool oneShot = false) {
        static_assert(std::is_base_of_v<Command, C>, "a mapped command derives from Command");
        static_assert(std::is_base_of_v<Event, E>, "the event class derives from Event");
        Key key{type, typeid(C), typeid(E)};
        if (mappings_.count(key))
            throw std::logic_error("CommandMap: event type \"" + type + "\" with event class " +
                                   detail::typeName(typeid(E)) + " is already mapped to " +
                                   detail::typeName(typeid(C)));
        add(std::move(key), oneShot,
            [](Event& e) {
                if constexpr (std::is_same_v<E, Event>)
                    return true;
                else
                    return dynamic_cast<E*>(&e) != nullptr;
            },
            [this](const EventPtr& e) { run<C, E>(e); });
    }

    template <class C, class E = Event>
    void unmapEvent(const std::string& type) {
        remove(Key{type, typeid(C), typeid(E)});
    }

    template <class C, class E = Event>
    bool hasEventCommand(const std::string& type) const {
        return mappings_.count(Key{type, typeid(C), typeid(E)}) != 0;
    }

    // Removes every mapping (detained commands stay detained).
    void unmapEvents();
    std::size_t mappingCount() const { return mappings_.size(); }

    // Runs a command at once, with `event` (of class E) as its starting event.
    template <class C, class E = Event>
    void execute(std::shared_ptr<E> event = nullptr) {
        run<C, E>(std::move(event));
    }

    void detain(const std::shared_ptr<Command>& command);
    void release(Command& command);
    bool isDetained(const Command& command) const;
    std::size_t detainedCount() const { return detained_.size(); }
    // Lets go of every detained command (they go at the frame loop's next turn).
    void releaseAll();

    EventDispatcher& eventDispatcher() const { return bus_; }
    Injector& injector() const { return injector_; }

private:
    struct Key {
        std::string type;
        std::type_index command;
        std::type_index eventClass;
        bool operator<(const Key& o) const {
            if (type != o.type) return type < o.type;
            if (command != o.command) return command < o.command;
            return eventClass < o.eventClass;
        }
    };
    struct Mapping {
        Subscription listener;
        bool oneShot = false;
        bool active = true;
    };

    void add(Key key, bool oneShot, std::function<bool(Event&)> matches,
             std::function<void(const EventPtr&)> run);
    void remove(const Key& key);
    void prepare(Command& command, const std::shared_ptr<Command>& self, EventPtr event);

    template <class C, class E>
    void run(EventPtr event) {
        std::shared_ptr<C> command;
        {
            // The event is injectable while the command is made.
            std::optional<Injector::ScopedValue> asEvent, asClass;
            if (event) {
                asEvent.emplace(injector_.mapValueScoped<Event>(event));
                if constexpr (!std::is_same_v<E, Event>) {
                    if (auto typed = std::dynamic_pointer_cast<E>(event))
                        asClass.emplace(injector_.mapValueScoped<E>(std::move(typed)));
                }
            }
            command = detail::constructWith<C>(injector_);
            prepare(*command, command, event);
            detail::callInjectHook(*command, injector_);
        }
        command->execute();
    }

    EventDispatcher& bus_;
    Injector& injector_;
    std::map<Key, std::shared_ptr<Mapping>> mappings_;
    std::vector<std::shared_ptr<Command>> detained_;
    ReleasePool released_;
    Lifetime life_;
};

}  // namespace platform
