#pragma once

#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "platform/core/EventDispatcher.h"
#include "platform/framework/Injector.h"
#include "platform/framework/Mediator.h"
#include "platform/framework/ReleasePool.h"
#include "platform/framework/ViewLifecycle.h"

namespace platform {

// Gives views of mapped classes a mediator for as long as they are in the
// context's view tree.
//
//   mediatorMap.mapView<BrisolaContextView, AppMediator>();
//
// A view matches a mapping when its class is exactly the mapped class. When
// the class is mapped, every matching view already in the tree (the context
// view included) gets its mediator at once; later ones when they are added.
// A view has at most one mediator; it is removed when the view leaves the
// tree, when its class is unmapped, or with the map.
//
// The bus and the injector must outlive the mediator map.
class MediatorMap : private ViewLifecycle::Observer {
public:
    MediatorMap(EventDispatcher& eventDispatcher, Injector& injector, ViewPtr contextView = nullptr,
                std::shared_ptr<ViewLifecycle> lifecycle = nullptr);
    ~MediatorMap() override;
    MediatorMap(const MediatorMap&) = delete;
    MediatorMap& operator=(const MediatorMap&) = delete;

    // autoCreate: make mediators for views that are added; autoRemove: remove
    // them when their view leaves the tree. A class can be mapped once
    // (std::logic_error otherwise).
    template <class V, class M>
    void mapView(bool autoCreate = true, bool autoRemove = true) {
        static_assert(std::is_base_of_v<EventDispatcher, V>, "a view is an EventDispatcher");
        static_assert(std::is_base_of_v<Mediator, M>, "a mediator derives from Mediator");
        std::type_index cls = typeid(V);
        if (configs_.count(cls))
            throw std::logic_error("MediatorMap: the view class " + detail::typeName(cls.name()) +
                                   " already has a mediator mapped");
        Config config;
        config.autoCreate = autoCreate;
        config.autoRemove = autoRemove;
        config.make = [this](const ViewPtr& view) -> std::shared_ptr<Mediator> {
            std::shared_ptr<M> mediator;
            {
                auto scope = injector_.mapValueScoped<V>(std::dynamic_pointer_cast<V>(view));
                mediator = detail::constructWith<M>(injector_);
                prepare(*mediator, view);
                detail::callInjectHook(*mediator, injector_);
            }
            return mediator;
        };
        configs_.emplace(cls, std::move(config));
        mediateExisting(cls);
    }

    // Removes the mapping and the mediators it made.
    template <class V>
    void unmapView() {
        unmap(typeid(V));
    }
    template <class V>
    bool hasMapping() const {
        return configs_.count(typeid(V)) != 0;
    }

    // Makes the mediator of a view of a mapped class now (whether or not it is
    // in the tree); returns the one it has if it has one, nullptr when its
    // class is not mapped.
    std::shared_ptr<Mediator> createMediator(const ViewPtr& view);
    // Registers a mediator made elsewhere for a view (replacing none: a view
    // that has one keeps it and std::logic_error is thrown).
    void registerMediator(const ViewPtr& view, std::shared_ptr<Mediator> mediator);
    // Removes (onRemove, listeners dropped); returns the mediator or nullptr.
    std::shared_ptr<Mediator> removeMediator(const Mediator& mediator);
    std::shared_ptr<Mediator> removeMediatorByView(const EventDispatcher& view);
    std::shared_ptr<Mediator> retrieveMediator(const EventDispatcher& view) const;
    bool hasMediatorForView(const EventDispatcher& view) const { return retrieveMediator(view) != nullptr; }
    bool hasMediator(const Mediator& mediator) const;
    std::size_t mediatorCount() const { return registered_.size(); }
    // Removes every mediator (the mappings stay).
    void removeAll();

    EventDispatcher& eventDispatcher() const { return bus_; }
    Injector& injector() const { return injector_; }
    const ViewPtr& contextView() const { return contextView_; }

private:
    struct Config {
        std::function<std::shared_ptr<Mediator>(const ViewPtr&)> make;
        bool autoCreate = true;
        bool autoRemove = true;
    };
    struct Registered {
        ViewPtr view;
        std::shared_ptr<Mediator> mediator;
    };

    void viewAdded(const ViewPtr& view) override;
    void viewRemoved(const ViewPtr& view) override;
    void prepare(Mediator& mediator, const ViewPtr& view);
    void mediateExisting(std::type_index cls);
    void unmap(std::type_index cls);
    std::shared_ptr<Mediator> removeAt(std::size_t index);

    EventDispatcher& bus_;
    Injector& injector_;
    ViewPtr contextView_;
    std::shared_ptr<ViewLifecycle> lifecycle_;
    std::map<std::type_index, Config> configs_;
    std::vector<Registered> registered_;
    ReleasePool removed_;
};

}  // namespace platform
