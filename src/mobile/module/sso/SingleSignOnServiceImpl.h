#pragma once

#include <memory>

#include "mobile/model/Account.h"
#include "mobile/service/remote/AbstractServiceImpl.h"
#include "mobile/service/remote/SingleSignOnService.h"
#include "platform/core/EventDispatcher.h"

namespace platform {
class Injector;
}

namespace mobile::module::sso {

using service::remote::SocialService;
using service::remote::SocialAccounts;
using service::remote::SingleSignOnService;

// "loginByExternal" on the account service's destination with the long
// time-out: provider (the source id in upper case), user group, token,
// language, guest id, guest e-mail, then the platform and version. A fault
// travels unchanged in the response event. A successful interactive login
// marks the then current customer linked and empties its stored password
// (the login sequence stores the record).
class SingleSignOnServiceImpl : public service::remote::AbstractServiceImpl, public SingleSignOnService {
public:
    // Takes the bus, connection, backend properties, account and social
    // accounts from the injector; they live as long as the service.
    explicit SingleSignOnServiceImpl(platform::Injector& injector);

    using SingleSignOnService::isAutoLoginPossible;
    bool isAutoLoginPossible(const model::domain::CustomerPtr& customer) const override;
    void restoreSession(const std::shared_ptr<SocialService>& social) override;
    void autoLogin(const std::shared_ptr<SocialService>& social) override;
    void doSSO(const std::shared_ptr<SocialService>& social, std::function<void()> onLoginStarted, const std::string& guestEmail,
               int guestCustomerId) override;

protected:
    model::domain::CustomerPtr currentCustomer() const override { return account_->customer(); }

private:
    void loginByExternal(const std::shared_ptr<SocialService>& social, int guestId, const std::string& guestEmail,
                         const char* responseEventType, bool interactive);

    std::shared_ptr<platform::EventDispatcher> bus_;
    std::shared_ptr<service::remote::Connection> connectionOwner_;
    std::shared_ptr<service::remote::BackendProperties> propertiesOwner_;
    std::shared_ptr<model::Account> account_;
    std::shared_ptr<SocialAccounts> socialAccounts_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace mobile::module::sso
