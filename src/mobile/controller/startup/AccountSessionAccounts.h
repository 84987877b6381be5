#pragma once

#include <functional>
#include <optional>
#include <string>

#include "mobile/model/Account.h"
#include "mobile/model/GuestAccount.h"
#include "mobile/service/remote/AccountService.h"
#include "mobile/service/remote/SessionAccounts.h"

namespace mobile::controller::startup {

// The customer session as the session restorer sees it, over the account and
// guest account models and the account service. The customer counts as a
// guest when the account's customer is one, or when there is none. The stored
// password is the customer's obfuscated one, decrypted with the default key.
// What belongs to neighbours not built here (Facebook single sign-on, the
// online album source, the login flow) is given as callbacks; an empty one
// does nothing (Facebook then never revives). Everything given must outlive
// this object.
class AccountSessionAccounts : public service::remote::SessionAccounts {
public:
    struct Neighbours {
        std::function<bool()> reviveFacebookAndRestore;
        std::function<void()> unloadOnlineAlbumSource;
        std::function<void()> presentLoginFlow;
    };

    AccountSessionAccounts(model::Account& account, model::GuestAccount& guestAccount, service::remote::AccountService& service,
                           Neighbours neighbours)
        : account_(account), guest_(guestAccount), service_(service), neighbours_(std::move(neighbours)) {}

    bool customerIsGuest() const override;
    std::string guestSessionId() const override { return guest_.sessionId().value_or(""); }
    void setGuestSessionId(const std::string& id) override;
    std::string guestEmail() const override;
    std::string accountSessionId() const override { return account_.sessionId().value_or(""); }
    void setAccountSessionId(const std::string& id) override;
    std::string customerEmail() const override;
    std::optional<std::string> storedPassword() const override;
    void restoreGuestSession(const std::string& email) override { service_.restoreGuestSession(email); }
    void restoreSession(const std::string& email, const std::string& password) override {
        service_.restoreSession(email, password);
    }
    bool reviveFacebookAndRestore() override;
    void setAutoLoginError(service::remote::ResponseErrorPtr error) override { account_.autoLoginError = std::move(error); }
    void unloadOnlineAlbumSource() override;
    void scheduleGuestSetup() override { guest_.scheduleSetup(); }
    void presentLoginFlow() override;

private:
    model::Account& account_;
    model::GuestAccount& guest_;
    service::remote::AccountService& service_;
    Neighbours neighbours_;
};

}  // namespace mobile::controller::startup
