#pragma once

#include <memory>
#include <stdexcept>
#include <utility>

#include "platform/core/EventDispatcher.h"
#include "platform/framework/Injector.h"

namespace platform {

// Base of models and services that talk on the shared bus:
//   class Stock : public platform::Actor {
//   public:
//       explicit Stock(platform::Injector& in) : Actor(in) {}
//   };
class Actor {
public:
    Actor() = default;
    explicit Actor(Injector& injector) : bus_(injector.get<EventDispatcher>()) {}
    virtual ~Actor() = default;

    EventDispatcher& eventDispatcher() const {
        if (!bus_) throw std::logic_error("Actor: made without an injector, so it has no event bus");
        return *bus_;
    }
    bool dispatch(const EventPtr& event) const { return eventDispatcher().dispatchEvent(event); }
    template <class E, class... A>
    bool dispatch(A&&... args) const {
        return dispatch(std::make_shared<E>(std::forward<A>(args)...));
    }

protected:
    std::shared_ptr<EventDispatcher> bus_;
};

}  // namespace platform
