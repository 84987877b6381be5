#pragma once

#include <memory>
#include <vector>

#include "platform/framework/Actor.h"
#include "platform/framework/EventMap.h"
#include "platform/framework/Injector.h"
#include "ui/view/View.h"

namespace mobile::ui::view {
class ViewInflater;
}

namespace mobile::ui::controller {

class ViewController;
using ViewControllerPtr = std::shared_ptr<ViewController>;

// The base of every screen, panel and overlay controller: one view, built
// lazily by loadView() on the first access to view(), nested child
// controllers, and one final dispose().
//
//   class HomeController : public ViewController {
//       using ViewController::ViewController;
//       ViewPtr loadView() override { return inflater->inflate<HomeScreen>(); }
//   };
//
// Made through the injector (a constructor taking Injector&), which gives
// the inflater, the bus (when mapped) and the injector for children.
// dispose() does nothing for a controller without a view; otherwise it calls
// onDispose(), disposes the children in the order added, unmaps every
// listener of eventMap(), takes the view out of its parent (unless that is
// an adapter view, which owns its rows) and disposes it. A later view()
// loads a new one.
class ViewController : public platform::Actor, public std::enable_shared_from_this<ViewController> {
public:
    explicit ViewController(platform::Injector& injector);
    ~ViewController() override = default;
    ViewController(const ViewController&) = delete;
    ViewController& operator=(const ViewController&) = delete;

    const ::ui::view::ViewPtr& view();
    bool hasView() const { return static_cast<bool>(view_); }

    bool isNestedModeEnabled() const { return nestedMode_; }
    void enableNestedMode() { nestedMode_ = true; }

    // A child made through the injector (its mapping, else a new C), in
    // nested mode; its view is neither loaded nor placed.
    template <class C>
    std::shared_ptr<C> addController() {
        std::shared_ptr<C> child = injector_->getOrMake<C>();
        adoptController(child);
        return child;
    }
    // Takes a child out of the children without disposing it.
    virtual void removeController(const ViewControllerPtr& controller);
    const std::vector<ViewControllerPtr>& controllers() const { return children_; }

    void dispose();

protected:
    // Builds the view; the base throws "ViewController.loadView must be overriden".
    virtual ::ui::view::ViewPtr loadView();
    virtual void onDispose() {}
    virtual void adoptController(const ViewControllerPtr& child);
    platform::EventMap& eventMap() { return eventMap_; }

    std::shared_ptr<view::ViewInflater> inflater;
    platform::Injector& injector() { return *injector_; }

private:
    platform::Injector* injector_;
    bool nestedMode_ = false;
    ::ui::view::ViewPtr view_;
    std::vector<ViewControllerPtr> children_;
    platform::EventMap eventMap_;
};

}  // namespace mobile::ui::controller
