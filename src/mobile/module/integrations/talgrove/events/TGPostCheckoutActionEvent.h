#pragma once

#include <memory>
#include <string>

#include "platform/core/Event.h"

namespace mobile::module::integrations::talgrove {

// The guest reset after the web-shop checkout: "tgResetUser" (a guest has
// checked out), then "tgEmptyGuestCustomerCreationRequired" (the session is
// cleared; a fresh anonymous customer is needed). No payload.
class TGPostCheckoutActionEvent : public platform::Event {
public:
    static constexpr const char* TG_RESET_USER = "tgResetUser";
    static constexpr const char* TG_EMPTY_CUSTOMER_CREATION_REQUIRED = "tgEmptyGuestCustomerCreationRequired";

    explicit TGPostCheckoutActionEvent(std::string type) : Event(std::move(type)) {}
    platform::EventPtr clone() const override { return std::make_shared<TGPostCheckoutActionEvent>(*this); }
};

}  // namespace mobile::module::integrations::talgrove
