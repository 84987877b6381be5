#pragma once

#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>

#include "platform/core/EventDispatcher.h"
#include "platform/framework/EventMap.h"
#include "platform/framework/ViewLifecycle.h"

namespace platform {

class Injector;
class MediatorMap;

// Links one view to the rest of the system. The mediator map makes it when the
// view enters the context's view tree (or at once, for a view already there
// when its class is mapped), runs onRegister(), and on removal runs onRemove()
// and drops every listener added through eventMap(), addContextListener() or
// addViewListener(). Dependencies come as for commands (constructor taking
// Injector&, or an `inject(Injector&)` member); while the mediator is made,
// the view is injectable under its mapped class.
class Mediator {
public:
    Mediator() = default;
    Mediator(const Mediator&) = delete;
    Mediator& operator=(const Mediator&) = delete;
    virtual ~Mediator() = default;

    virtual void onRegister() {}
    virtual void onRemove() {}

    const ViewPtr& viewComponent() const { return view_; }
    bool isRegistered() const { return registered_; }

protected:
    EventDispatcher& eventDispatcher() const;
    Injector& injector() const;
    MediatorMap& mediatorMap() const;
    EventMap& eventMap() { return eventMap_; }

    bool dispatch(const EventPtr& event) const;
    template <class E, class... A>
    bool dispatch(A&&... args) const {
        return dispatch(std::make_shared<E>(std::forward<A>(args)...));
    }

    // Listeners on the shared bus and on the view, removed with the mediator.
    template <class E = Event>
    ListenerId addContextListener(const std::string& type, std::type_identity_t<std::function<void(E&)>> fn,
                                  int priority = 0) {
        return eventMap_.mapListener<E>(eventDispatcher(), type, std::move(fn), priority);
    }
    template <class E = Event>
    ListenerId addViewListener(const std::string& type, std::type_identity_t<std::function<void(E&)>> fn,
                               int priority = 0) {
        return eventMap_.mapListener<E>(view_, type, std::move(fn), priority);
    }

private:
    friend class MediatorMap;
    MediatorMap& map() const;
    MediatorMap* map_ = nullptr;
    ViewPtr view_;
    EventMap eventMap_;
    bool registered_ = false;
};

// A mediator of one view class, with the view typed.
template <class V>
class MediatorOf : public Mediator {
public:
    std::shared_ptr<V> view() const { return std::dynamic_pointer_cast<V>(viewComponent()); }
};

}  // namespace platform
