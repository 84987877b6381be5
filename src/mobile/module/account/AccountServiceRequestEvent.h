#pragma once

#include <memory>
#include <string>

#include "platform/core/Event.h"

namespace mobile::module::account {

// Asks the account module to fetch a list of the logged-in customer into
// Account: "getAddressesRequested" the address book, "getOrdersRequested"
// the order history. Only the account data sources send it.
class AccountServiceRequestEvent : public platform::Event {
public:
    static constexpr const char* GET_ADDRESSES_REQUESTED = "getAddressesRequested";
    static constexpr const char* GET_ORDERS_REQUESTED = "getOrdersRequested";

    using platform::Event::Event;
    std::shared_ptr<platform::Event> clone() const override {
        return std::make_shared<AccountServiceRequestEvent>(*this);
    }
};

}  // namespace mobile::module::account
