#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "mobile/module/integrations/talgrove/remote/TalgroveAPI.h"
#include "mobile/service/remote/AccountServiceImpl.h"

namespace mobile::model {
class Account;
class GuestAccount;
}  // namespace mobile::model
namespace mobile::service::local {
class ApplicationProperties;
}

namespace mobile::module::integrations::talgrove {

// The edition's account service: the customer is authenticated at the
// retailer (its customer API), the session is still the backend's. Logins,
// automatic logins and registrations that the retailer accepts open the
// backend session with the retailer's token ("getCustomerByExternalTokenMobile",
// answered like a login); guest tokens, password resets and token refreshes
// go to the retailer alone. Every operation of AccountService answers with
// its standard response event, so the standard commands and flows work
// unchanged; the operations not listed here are the backend's, inherited.
//
// - The retailer's token is kept on the models (Account for a customer,
//   GuestAccount for a guest) and replaced by every accepted login,
//   registration, guest registration or refresh; a refused request leaves
//   it as it was.
// - The client's address is "https://" + retailer_api_domain, read again for
//   every request; without a domain nothing is sent and the operation fails.
// - Each refresh answers its own callback once: none() when the new token is
//   stored, "Error refreshing token" otherwise.
// - No analytics event is sent for the retailer's operations.
// The models, the properties and the collaborators of AccountServiceImpl
// must outlive the service.
class TGAccountServiceImpl : public service::remote::AccountServiceImpl {
public:
    using RefreshCallback = std::function<void(std::optional<std::string> error)>;
    static constexpr const char* REFRESH_ERROR = "Error refreshing token";

    struct Edition {
        model::Account& account;
        model::GuestAccount& guests;
        // None in a composition without application properties.
        const service::local::ApplicationProperties* properties;
        // Makes the client on the first retailer request.
        std::function<std::unique_ptr<remote::TalgroveAPI>()> makeClient;
    };
    TGAccountServiceImpl(Dependencies deps, Edition edition);
    ~TGAccountServiceImpl() override;

    void login(const std::string& loginId, const std::string& password, const platform::Value& customer) override;
    void autoLogin(const std::string& loginId, const std::string& password, const platform::Value& customer) override;
    void registerGuest(platform::Value guest) override;
    void register_(const platform::Value& customer) override;
    void requestForgottenPasswordEmail(const std::string& logonId) override;
    void convertGuestToCustomer(const std::string& email, const std::string& password, const std::string& guestEmail,
                                int guestId) override;

    void refreshToken(const std::string& emailAddress, const std::string& password, RefreshCallback callback);
    void refreshGuestToken(RefreshCallback callback);

    // The client, once a retailer request made it.
    remote::TalgroveAPI* client() const { return api_.get(); }

private:
    remote::TalgroveAPI& prepareClient();
    void authenticate(const std::string& loginId, const std::string& password, const char* responseEventType);
    void authenticated(const std::string& body, int status, const char* responseEventType);
    void registered(const std::string& body, int status);
    void openBackendSession(const std::string& token, const char* responseEventType, bool guestEvenWhenLoggedIn);
    void fail(const char* responseEventType, service::remote::ResponseErrorPtr error, std::string description = "",
              platform::Value data = {});
    void answer(const char* responseEventType, platform::Value result);
    void storeRefreshedToken(const std::string& body, int status, const RefreshCallback& callback);

    platform::EventDispatcher& bus_;
    const service::remote::BackendProperties& backend_;
    Edition edition_;
    std::unique_ptr<remote::TalgroveAPI> api_;
    std::string loginId_;
    std::shared_ptr<char> alive_ = std::make_shared<char>(0);
};

}  // namespace mobile::module::integrations::talgrove
