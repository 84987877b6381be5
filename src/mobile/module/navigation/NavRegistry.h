#pragma once

#include "mobile/module/navigation/NavProcess.h"
#include "mobile/module/navigation/NavViewController.h"
#include "platform/framework/Injector.h"

namespace mobile::module::navigation {

// Registers a flow under its class name (a new one for each opening):
//   mapProcess<HomeProcess>(injector);
// A later mapping of the name replaces the earlier one.
template <class P>
void mapProcess(platform::Injector& injector, const ProcessClass& name = P::CLASS_NAME) {
    injector.mapClass<NavProcess, P>(name);
}

// Registers a screen under the class or interface name a flow pushes:
//   mapScreen<CartControllerImpl>(injector, "CartController");
template <class C>
void mapScreen(platform::Injector& injector, const ControllerClass& name = C::CLASS_NAME) {
    injector.mapClass<NavViewController, C>(name);
}

}  // namespace mobile::module::navigation
