#pragma once

namespace platform {
class Injector;
}

namespace mobile::module::payment {

// Maps the checkout ("CheckoutController"), the changed order's summary
// ("OrderSummaryController") and, for the kiosk order transfer, the payment
// chosen as the kiosk's closing file tells it (pay at store when nothing is
// chosen). A later mapping of a screen's name replaces it.
void mapCheckoutScreens(platform::Injector& injector);

}  // namespace mobile::module::payment
