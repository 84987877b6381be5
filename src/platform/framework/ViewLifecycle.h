#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/core/EventDispatcher.h"

namespace platform {

// Views are the display layer's objects, known here only as event
// dispatchers held by shared_ptr.
using ViewPtr = std::shared_ptr<EventDispatcher>;

// What the mediator map and the context need from the view layer: which views
// are in the context's view tree now, and a notice when one enters or leaves
// it. The display layer provides an implementation over its stage; tests and
// code without a display list use ManualViewLifecycle.
class ViewLifecycle {
public:
    class Observer {
    public:
        virtual ~Observer() = default;
        virtual void viewAdded(const ViewPtr& view) = 0;
        virtual void viewRemoved(const ViewPtr& view) = 0;
    };

    virtual ~ViewLifecycle() = default;

    // Observers are called in the order they were added; one removed during a
    // notice is not called any more.
    void addObserver(Observer* observer);
    void removeObserver(Observer* observer);

    virtual bool contains(const EventDispatcher& view) const = 0;
    // Every view in the tree now, parents before children.
    virtual void forEachView(const std::function<void(const ViewPtr&)>& fn) const = 0;

protected:
    // For implementations: tell the observers.
    void notifyAdded(const ViewPtr& view);
    void notifyRemoved(const ViewPtr& view);

private:
    std::vector<Observer*> observers_;
};

// A view tree that is told about its views: add() and remove() notify at once.
class ManualViewLifecycle : public ViewLifecycle {
public:
    // Adding a view that is there already, or removing one that is not, does
    // nothing.
    void add(const ViewPtr& view);
    void remove(const ViewPtr& view);

    bool contains(const EventDispatcher& view) const override;
    void forEachView(const std::function<void(const ViewPtr&)>& fn) const override;

private:
    std::vector<ViewPtr> views_;
};

}  // namespace platform
