#pragma once

#include <memory>

#include "project_designer/factories/ComponentFactory.h"
#include "project_designer/views/controls/EditControl.h"

namespace platform {
class Injector;
}
namespace mobile::model::transient {
class CartItem;
}

namespace mobile::module::design::factory {

// Makes the application's edit control (the photo editor) for the
// designer's factory; bound by the page-editing toolkit. Without a binding
// the factory gives the core edit control.
class EditControlMaker {
public:
    virtual ~EditControlMaker() = default;
    // isPrints: the cart item being designed is a digital print ("D").
    virtual std::shared_ptr<project_designer::views::controls::EditControl> make(
        project_designer::factories::ComponentFactoryPtr factory, bool isPrints,
        std::shared_ptr<model::transient::CartItem> cartItem, platform::Injector& injector) = 0;
};

}  // namespace mobile::module::design::factory
