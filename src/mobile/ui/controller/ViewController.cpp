/*
 * Ties a controller's working life to its view: view() loads it on first use, and dispose() acts
 * only while one is loaded. Children are shared pointers, disposed along with their parent.
 */
#include "mobile/ui/controller/ViewController.h"

#include <algorithm>
#include <stdexcept>

#include "mobile/ui/view/ViewInflater.h"
#include "ui/view/AdapterView.h"

namespace mobile::ui::controller {

ViewController::ViewController(platform::Injector& injector)
    : inflater(injector.tryGet<view::ViewInflater>()), injector_(&injector) {
    bus_ = injector.tryGet<platform::EventDispatcher>();
}

const ::ui::view::ViewPtr& ViewController::view() {
    if (!view_) view_ = loadView();
    return view_;
}

::ui::view::ViewPtr ViewController::loadView() {
    throw std::logic_error("ViewController.loadView must be overriden");
}

void ViewController::adoptController(const ViewControllerPtr& child) {
    children_.push_back(child);
    child->enableNestedMode();
}

void ViewController::removeController(const ViewControllerPtr& controller) {
    auto found = std::find(children_.begin(), children_.end(), controller);
    if (found != children_.end()) children_.erase(found);
}

void ViewController::dispose() {
    if (!view_) return;
    // Runs while view_ is still set, so an override can use view() without loading a new one.
    onDispose();
    // Walks a copy, because a child's disposal may lead to removeController() and change children_
    // during the loop.
    for (const auto& child : std::vector<ViewControllerPtr>(children_)) child->dispose();
    eventMap_.unmapListeners();
    ::ui::view::ViewPtr view = std::move(view_);
    // Cleared before the view is torn down, so a nested dispose() returns at once.
    view_ = nullptr;
    if (view->parent() && !dynamic_cast<::ui::view::AdapterView*>(view->parent())) view->removeFromParent();
    view->dispose();
}

}  // namespace mobile::ui::controller
