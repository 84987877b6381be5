#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "mobile/model/transient/OrderCreator.h"

namespace mobile::service::local::transfer {

// What the kiosk order transfer needs of the checkout (subsystem 19): its
// order creator and the payment chosen; implemented there.

// Builds a new order from the cart for the current mode (in the kiosk mode
// with its `customer` object). Throws the order validation error (an error
// with an id) when the cart's data is incomplete, as 2003 for a device photo
// without network path.
using model::transient::OrderCreator;

// A payment method as the order's closing file tells it to the kiosk.
struct PaymentMethod {
    enum class Kind { PAY_AT_STORE, ZERO_PAYMENT, ONLINE };
    Kind kind = Kind::ONLINE;
    int32_t remoteId = 0;
};

class PaymentChoices {
public:
    virtual ~PaymentChoices() = default;
    // The method chosen for the current order, or none.
    virtual std::optional<PaymentMethod> selected() const = 0;
};

}  // namespace mobile::service::local::transfer
