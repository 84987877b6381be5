#pragma once

#include <functional>
#include <memory>
#include <string>

#include "mobile/model/domain/Customer.h"
#include "mobile/service/remote/SocialService.h"

namespace mobile::service::remote {

// Logging in with a social network's access token ("loginByExternal"). The
// answers go on the bus as AccountServiceResponseEvents: restoreSession's as
// "accountSessionRestorationResponse", autoLogin's as
// "accountAutoLoginResponse", doSSO's as "accountLoginResponse".
class SingleSignOnService {
public:
    static constexpr int NO_GUEST = -1;

    virtual ~SingleSignOnService() = default;
    // A customer (by default the current one) that is linked, holds a
    // Facebook token and is not a guest.
    virtual bool isAutoLoginPossible(const model::domain::CustomerPtr& customer) const = 0;
    bool isAutoLoginPossible() const { return isAutoLoginPossible(currentCustomer()); }
    // Whether the login flow may go on without any login: never.
    virtual bool isGuestSessionPossible() const { return false; }
    virtual void restoreSession(const std::shared_ptr<SocialService>& social) = 0;
    virtual void autoLogin(const std::shared_ptr<SocialService>& social) = 0;
    // Authenticates the service, then (when that worked) calls
    // `onLoginStarted` and logs in, handing over the guest named by id and
    // e-mail when given. A failed authentication ends silently.
    virtual void doSSO(const std::shared_ptr<SocialService>& social, std::function<void()> onLoginStarted = {},
                       const std::string& guestEmail = "", int guestCustomerId = NO_GUEST) = 0;

protected:
    virtual model::domain::CustomerPtr currentCustomer() const = 0;
};

}  // namespace mobile::service::remote
