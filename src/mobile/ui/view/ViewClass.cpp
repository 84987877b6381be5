/*
 * Makes views and layouts for one class and resolves properties and ancestry by walking base_
 * links up from the class itself to a null base.
 */
#include "mobile/ui/view/ViewClass.h"

#include <stdexcept>

#include "ui/layout/ArrowLayout.h"
#include "ui/layout/GridLayout.h"
#include "ui/layout/ImageLayout.h"

namespace mobile::ui::view {

using namespace ::ui::layout;

::ui::view::ViewPtr ViewClass::create(LayoutPtr layout, ::ui::style::StylePtr style) const {
    // An empty factory marks a class that can serve as a base or be looked up but not
    // instantiated.
    if (!factory_) throw std::logic_error("The view class " + shortName_ + " cannot be created");
    return factory_(std::move(layout), std::move(style));
}

LayoutPtr ViewClass::newLayout() const {
    switch (kind_) {
    case LayoutKind::Linear: return std::make_shared<LinearLayout>();
    case LayoutKind::Grid: return std::make_shared<GridLayout>();
    case LayoutKind::Image: return std::make_shared<ImageLayout>();
    case LayoutKind::Arrow: return std::make_shared<ArrowLayout>();
    case LayoutKind::Plain: break;
    }
    return std::make_shared<Layout>();
}

ViewClass& ViewClass::property(const std::string& name, Setter setter) {
    // A second setter under the same name replaces the first.
    properties_[name] = std::move(setter);
    return *this;
}

const ViewClass::Setter* ViewClass::findProperty(const std::string& name) const {
    // The nearest class wins, so a property defined here hides one of the same name in a base.
    for (const ViewClass* c = this; c; c = c->base_) {
        auto found = c->properties_.find(name);
        if (found != c->properties_.end()) return &found->second;
    }
    return nullptr;
}

bool ViewClass::derivesFrom(const ViewClass& other) const {
    // The walk starts at this class, so a class derives from itself.
    for (const ViewClass* c = this; c; c = c->base_)
        if (c == &other) return true;
    return false;
}

}  // namespace mobile::ui::view
