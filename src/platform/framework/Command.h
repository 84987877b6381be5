#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <utility>

#include "platform/core/Event.h"
#include "platform/core/EventDispatcher.h"

namespace platform {

class CommandMap;
class Injector;
class MediatorMap;

// A short-lived object made by the command map for one event. Override
// execute(). Dependencies come from the injector, through a constructor taking
// Injector& or an `inject(Injector&)` member; the starting event can be
// injected under its mapped class too, or read with event() / eventAs<E>().
//
// A command that waits for a callback calls detain() and, when it is done,
// release(); the command map keeps it alive in between. Calling release() from
// inside the command's own callback is safe: the object lives on until the
// frame loop's next turn. A command still waiting when its command map goes
// (its context torn down) lives on until that turn too; a callback reaching
// it meanwhile dispatches nothing (dispatch() answers false), and detain()
// and release() do nothing.
class Command {
public:
    Command() = default;
    Command(const Command&) = delete;
    Command& operator=(const Command&) = delete;
    virtual ~Command() = default;

    virtual void execute() = 0;

protected:
    // The event that started the command (nullptr when run without one).
    const EventPtr& event() const { return event_; }
    // The event as its class; std::logic_error when it is not one.
    template <class E>
    E& eventAs() const {
        auto* e = dynamic_cast<E*>(event_.get());
        if (!e) throw std::logic_error("Command: the starting event is not of the expected class");
        return *e;
    }

    CommandMap& commandMap() const;
    Injector& injector() const;
    MediatorMap& mediatorMap() const;
    EventDispatcher& eventDispatcher() const;

    bool dispatch(const EventPtr& event) const;
    template <class E, class... A>
    bool dispatch(A&&... args) const {
        return dispatch(std::make_shared<E>(std::forward<A>(args)...));
    }

    // Keeps this command alive until release().
    void detain();
    void release();
    bool isDetained() const;

private:
    friend class CommandMap;
    CommandMap& map() const;
    bool mapGone() const;  // made by a map that no longer exists
    CommandMap* map_ = nullptr;
    std::weak_ptr<void> mapLife_;
    EventPtr event_;
    std::weak_ptr<Command> self_;
};

}  // namespace platform
