#pragma once

#include "mobile/module/account/CustomerSessionCommands.h"
#include "mobile/module/account/LogoutCommands.h"

namespace mobile::module::integrations::talgrove {

// "tgResetUser": the whole standard logout, ending in
// "tgEmptyGuestCustomerCreationRequired" instead of the standard request
// for an empty customer.
class TGPostCheckout : public account::LogoutCommand {
protected:
    void createEmptyCustomer() override;
};

// "tgEmptyGuestCustomerCreationRequired": always a new anonymous customer
// (remote id 0, no names, no opt-in, never logged in), never a stored one,
// so that a guest who checked out shares no record with the next session;
// once stored it is the account's customer ("customerCreated").
class TGCreateEmptyCustomer : public account::UseEmptyCustomerCommand {
public:
    static constexpr const char* TAG = "TGCreateEmptyCustomer";
    void execute() override;
};

}  // namespace mobile::module::integrations::talgrove
