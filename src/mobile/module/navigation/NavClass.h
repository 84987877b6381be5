#pragma once

#include <string>
#include <string_view>

// Flows and screens are named by their class names: the injector's named
// mappings are the registry (a later mapping of a name replaces the earlier
// one), so a flow can push a screen whose subsystem it does not build on.
// C++ has no class objects to compare, so a flow or screen answers
// isKindOf(name) for its own class name and those of its bases; a class
// declares its name with BRISOLA_NAV_CLASS(Name, Base) in its body:
//
//   class HomeProcess : public NavProcess {
//   public:
//       BRISOLA_NAV_CLASS(HomeProcess, NavProcess)
//       ...
//   };
//
// An object made through a name it does not declare (a stand-in mapped
// under a screen's name) is a kind of that name too: the manager records
// the name it was made under.
#define BRISOLA_NAV_CLASS(Name, Base)                                                   \
    static constexpr const char* CLASS_NAME = #Name;                                     \
    bool isKindOf(std::string_view className) const override {                           \
        return className == CLASS_NAME || Base::isKindOf(className);                     \
    }

namespace mobile::module::navigation {

// The name of a flow class (e.g. "HomeProcess").
using ProcessClass = std::string;
// The name of a screen controller class or interface (e.g. "CartController").
using ControllerClass = std::string;

}  // namespace mobile::module::navigation
