#pragma once

#include <memory>

#include "platform/core/EventDispatcher.h"
#include "platform/core/Lifetime.h"
#include "platform/display/Sprite.h"

namespace project_designer::factories {

class ComponentFactory;
using ComponentFactoryPtr = std::shared_ptr<ComponentFactory>;

// The base of the designer's views and design modules: it keeps the factory
// that made it and the display node it draws into, both fixed at
// construction. Holders receive a fresh AbstractSprite, modules the container
// their design screen hands in.
//
// Objects are held by std::shared_ptr (make them with std::make_shared):
// callbacks that reach them later (file collections, delayed calls) hold a
// weak reference or the tracker, so nothing runs on an object that is gone.
// cleanUp() ends what an object shows; the object may be used again after it
// (holders are drawn again), so the tracker lives until destruction.
class FactoryInjectable : public platform::EventDispatcher, public std::enable_shared_from_this<FactoryInjectable> {
public:
    static constexpr const char* ERROR_NULL_ARGUMENTS = "ComponentFactory and Sprite view must be non null values";

    // Throws std::invalid_argument with ERROR_NULL_ARGUMENTS when either is missing.
    FactoryInjectable(ComponentFactoryPtr cf, std::shared_ptr<platform::Sprite> view);
    ~FactoryInjectable() override;

    const ComponentFactoryPtr& factory() const { return factory_; }
    const std::shared_ptr<platform::Sprite>& view() const { return view_; }

    // Removes all the view's children and clears its drawing; factory and
    // view stay. Subclasses extend it.
    virtual void cleanUp();

protected:
    std::weak_ptr<void> tracker() const { return life_.tracker(); }

private:
    ComponentFactoryPtr factory_;
    std::shared_ptr<platform::Sprite> view_;
    platform::Lifetime life_;
};

}  // namespace project_designer::factories
