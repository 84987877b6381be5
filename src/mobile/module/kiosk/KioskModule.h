#pragma once

namespace platform {
class Injector;
}

namespace mobile::module::kiosk {

// Registers the in-store mode's screens under their class names (the store
// summary, the two store lists, the current store, contact, the terms and
// the order finaliser) and the module's view classes; the module list's
// services call it after the stand-ins, so these replace theirs.
void mapScreens(platform::Injector& injector);

}  // namespace mobile::module::kiosk
