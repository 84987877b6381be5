#pragma once

namespace platform {
class CommandMap;
class Injector;
}  // namespace platform

// Checkout and payment (subsystem 19) until they land (the logistic
// choices, their screens and the order creators are the checkout module's):
// the payment choices from the demo's payment settings (its gateways, and
// paying at the store where the settings allow it), the summary (which
// builds the cart's order each time it shows and continues with
// "orderReady"), the payment-method list, the payment screens, the changed
// order's summary and the confirmation (which shows the order number); for
// the kiosk order transfer, the chosen payment as the kiosk's closing file
// tells it.
namespace mobile::standins::checkout {
void mapStandIns(platform::Injector& injector, platform::CommandMap& commands);
}
