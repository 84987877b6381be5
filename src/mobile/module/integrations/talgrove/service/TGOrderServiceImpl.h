#pragma once

#include <memory>
#include <optional>
#include <string>

#include "mobile/service/remote/AccountService.h"
#include "mobile/service/remote/OrderServiceImpl.h"

namespace mobile::model {
class Account;
class GuestAccount;
}  // namespace mobile::model

namespace mobile::module::integrations::talgrove {

// The edition's order service: every order goes to the backend's
// "setOrderTGIntegration" with a freshly renewed retailer token, so that the
// retailer's web shop finds it under that token.
//
//   setOrderTGIntegration(session, order, token, platform, version)
//
// - Each setOrder renews the token and then sends its own order, once: two
//   orders sent while a renewal is out are two renewals and two calls, each
//   with its own order (nothing is kept across calls).
// - The renewal: a logged-in customer signs in again at the retailer with
//   the e-mail address and the stored password read back; anyone else gets
//   a new guest token. With an account service that is not the edition's,
//   the order goes at once with the tokens as they are.
// - A failed renewal (or a stored password that cannot be read back, which
//   is never sent to the retailer) answers one "setOrderResponse" with an
//   UNKNOWN_ERROR fault whose description is the renewal's error text; the
//   backend is not called.
// - The session and the token are read when the renewal has answered: the
//   customer's (Account) when one is logged in, else the guest's
//   (GuestAccount).
// - The backend's answer, result or fault, is dispatched unchanged as
//   "setOrderResponse"; a result with an `error` field is the caller's to
//   read as a refusal.
// recreateOrder and checkOrderPaymentStatus are the standard service's. The
// bus, the connection, the properties, the models and the account service
// must outlive the service; a renewal answering after the service has gone
// does nothing.
class TGOrderServiceImpl : public service::remote::OrderServiceImpl {
public:
    struct Edition {
        model::Account& account;
        model::GuestAccount& guests;
        // The account service bound in the composition; none when there is none.
        std::shared_ptr<service::remote::AccountService> accountService;
    };
    TGOrderServiceImpl(platform::EventDispatcher& bus, service::remote::Connection& connection,
                       const service::remote::BackendProperties& properties, Edition edition);

    void setOrder(const platform::Value& order) override;

protected:
    // The renewal's answer for `order`: none when the token was renewed.
    void authTokenUpdatedHandler(const platform::Value& order, const std::optional<std::string>& error);

private:
    void fail(const std::string& description);

    Edition edition_;
    std::shared_ptr<char> alive_ = std::make_shared<char>(0);
};

}  // namespace mobile::module::integrations::talgrove
