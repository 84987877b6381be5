#pragma once

#include <filesystem>
#include <vector>

#include "platform/core/Lifetime.h"
#include "platform/framework/Command.h"

namespace mobile::module::account {

// "logoutRequest": leaves the device as the next user should find it. Under
// the wait panel "loggingYouOut": the cart in memory, the guest account, the
// transient account data and the upload queues are cleared; the social
// services log out ("deauthenticateAll"); the downloaded album images are
// deleted; the logged-out record keeps no password and no social token
// (stored), the account model is cleared and the analytics identity reset;
// then createEmptyCustomer (by default "emptyCustomerCreationRequired").
// The home flow opens once the next customer's cart has been read back.
// No server call is made. The customer's other records stay stored.
class LogoutCommand : public platform::Command {
public:
    void execute() override;

protected:
    virtual void createEmptyCustomer();

private:
    void deleteNextFolder();
    void finish();
    std::vector<std::filesystem::path> folders_;
    platform::Lifetime lifetime_;
};

// Once on "localCartItemsRetrieved" after a logout: removes the wait panel
// and makes HomeProcess current at once, without a transition.
class PostLogoutCommand : public platform::Command {
public:
    void execute() override;
};

// "clearUserPromotion": the next order starts without the customer's manual
// and excluded promotions.
class ClearUserPromotionCommand : public platform::Command {
public:
    void execute() override;
};

}  // namespace mobile::module::account
