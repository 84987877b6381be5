#pragma once

#include <memory>
#include <utility>

#include "platform/core/EventDispatcher.h"
#include "platform/framework/CommandMap.h"
#include "platform/framework/Injector.h"
#include "platform/framework/MediatorMap.h"
#include "platform/framework/ViewLifecycle.h"

namespace platform {

// The composition of one application context: the shared event bus, the
// injector, the command map and the mediator map, over an optional context
// view (the root view of the context).
//
//   class AppContext : public platform::Context {
//   public:
//       using Context::Context;
//       void startup() override {
//           commandMap().mapEvent<MapServicesCommand, StartupEvent>(StartupEvent::MAPPING, true);
//           dispatch<StartupEvent>(StartupEvent::MAPPING);
//       }
//   };
//   auto context = platform::Context::create<AppContext>(rootView, lifecycle);
//
// create() builds the context and starts it: startup() runs at once when there
// is no context view or no lifecycle, or the view is in the tree already, and
// otherwise when the view is added. The injector serves, from the start:
// Injector, EventDispatcher (the bus), CommandMap, MediatorMap and Context.
// Those are the context's own and must not be used after it is gone, except
// the bus, which stays alive while anybody holds it.
//
// Tearing down (dispose(), also run by the destructor): every mediator is
// removed, every command mapping is removed and detained commands are let go
// (at the frame loop's next turn), the singletons are released, and the bus
// drops all its listeners. Do not destroy a context from inside one of its own
// commands or listeners (its singletons would go while their code runs): post
// the release of the old context to the frame loop.
class Context : private ViewLifecycle::Observer {
public:
    explicit Context(ViewPtr contextView = nullptr, std::shared_ptr<ViewLifecycle> lifecycle = nullptr);
    ~Context() override;
    Context(const Context&) = delete;
    Context& operator=(const Context&) = delete;

    template <class T, class... A>
    static std::shared_ptr<T> create(A&&... args) {
        static_assert(std::is_base_of_v<Context, T>, "create() makes contexts");
        auto context = std::make_shared<T>(std::forward<A>(args)...);
        context->start();
        return context;
    }

    // Runs startup() now or when the context view is added (once).
    void start();
    bool isStarted() const { return started_; }

    // The application's composition: map the start-up commands and dispatch
    // the first event.
    virtual void startup() {}

    void dispose();
    bool isDisposed() const { return disposed_; }

    EventDispatcher& eventDispatcher() const { return *bus_; }
    const std::shared_ptr<EventDispatcher>& sharedEventDispatcher() const { return bus_; }
    Injector& injector() const { return *injector_; }
    CommandMap& commandMap() const { return *commandMap_; }
    MediatorMap& mediatorMap() const { return *mediatorMap_; }
    const ViewPtr& contextView() const { return contextView_; }
    const std::shared_ptr<ViewLifecycle>& viewLifecycle() const { return lifecycle_; }

    bool dispatch(const EventPtr& event) const { return bus_->dispatchEvent(event); }
    template <class E, class... A>
    bool dispatch(A&&... args) const {
        return dispatch(std::make_shared<E>(std::forward<A>(args)...));
    }

private:
    void viewAdded(const ViewPtr& view) override;
    void viewRemoved(const ViewPtr&) override {}
    void runStartup();

    ViewPtr contextView_;
    std::shared_ptr<ViewLifecycle> lifecycle_;
    std::shared_ptr<EventDispatcher> bus_;
    std::unique_ptr<Injector> injector_;
    std::unique_ptr<CommandMap> commandMap_;
    std::unique_ptr<MediatorMap> mediatorMap_;
    bool waiting_ = false;
    bool started_ = false;
    bool disposed_ = false;
};

}  // namespace platform
