/*
 * Logs a customer in at the backend with the token of a social service. Restoring, auto-login and
 * doSSO() all end in loginByExternal() and differ in the response event, the guest details and the
 * interactive flag; doSSO() first asks the user for authorization. Callers get no result back:
 * success and fault alike arrive as an event on the bus.
 */
#include "mobile/module/sso/SingleSignOnServiceImpl.h"

#include <algorithm>
#include <cctype>

#include "common/util/logging/Log.h"
#include "mobile/service/events/AccountServiceResponseEvent.h"
#include "platform/framework/Injector.h"

namespace mobile::module::sso {

using service::remote::SocialService;
using service::remote::SocialAccounts;
using service::remote::SingleSignOnService;

using service::events::AccountServiceResponseEvent;
using service::remote::Response;
using platform::Value;

namespace {
std::string upper(std::string text) {
    // The parameter is an unsigned char because toupper is undefined for negative values other
    // than EOF, which a plain char can hold.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::toupper(c); });
    return text;
}
}  // namespace

// The base class gets plain references to the connection and the properties; the two owner members
// hold shared pointers so that these stay valid. SocialAccounts may be absent, and doSSO() then
// refuses.
SingleSignOnServiceImpl::SingleSignOnServiceImpl(platform::Injector& in)
    : AbstractServiceImpl(*in.get<service::remote::Connection>(), *in.get<service::remote::BackendProperties>()),
      bus_(in.get<platform::EventDispatcher>()),
      connectionOwner_(in.get<service::remote::Connection>()),
      propertiesOwner_(in.get<service::remote::BackendProperties>()),
      account_(in.get<model::Account>()),
      socialAccounts_(in.tryGet<SocialAccounts>()) {}

bool SingleSignOnServiceImpl::isAutoLoginPossible(const model::domain::CustomerPtr& customer) const {
    return customer && !customer->facebookAccessToken.empty() && customer->facebookLinked && !customer->isGuest;
}

void SingleSignOnServiceImpl::restoreSession(const std::shared_ptr<SocialService>& social) {
    loginByExternal(social, NO_GUEST, "", AccountServiceResponseEvent::ACCOUNT_SESSION_RESTORATION_RESPONSE, false);
}

void SingleSignOnServiceImpl::autoLogin(const std::shared_ptr<SocialService>& social) {
    loginByExternal(social, NO_GUEST, "", AccountServiceResponseEvent::ACCOUNT_AUTO_LOGIN_RESPONSE, false);
}

void SingleSignOnServiceImpl::doSSO(const std::shared_ptr<SocialService>& social,
                                    std::function<void()> onLoginStarted, const std::string& guestEmail,
                                    int guestCustomerId) {
    if (!socialAccounts_) {
        common::util::logging::Log::w("No social sign-in here: single sign-on is not possible", "SingleSignOnService");
        return;
    }
    std::weak_ptr<bool> alive = alive_;
    // The callback may come after the service is gone, so it tests the weak flag before touching
    // any member. A refused authorization ends without an event and without onLoginStarted.
    socialAccounts_->requestAuth(*social, [this, alive, social, onLoginStarted = std::move(onLoginStarted),
                                           guestEmail, guestCustomerId](bool authenticated) {
        if (!authenticated || alive.expired()) return;
        if (onLoginStarted) onLoginStarted();
        loginByExternal(social, guestCustomerId, guestEmail, AccountServiceResponseEvent::ACCOUNT_LOGIN_RESPONSE,
                        true);
    });
}

void SingleSignOnServiceImpl::loginByExternal(const std::shared_ptr<SocialService>& social, int guestId, const std::string& guestEmail,
                                              const char* responseEventType, bool interactive) {
    // The token is read at this moment, so the social service must already have been revived or
    // authorized. The backend gets the values by position.
    Value params = Value::array({upper(social->sourceId()), userGroup(), social->accessToken(),
                                 properties_.languageId(), guestId, guestEmail});
    std::weak_ptr<bool> alive = alive_;
    auto handler = [this, alive, responseEventType, interactive](const Response& response) {
        if (alive.expired()) return;
        // Runs before the dispatch, so listeners already see the customer as linked. The customer
        // is the one current when the response arrives; without one, the event still goes out.
        if (interactive && !response.fault())
            if (auto customer = account_->customer()) {
                customer->facebookLinked = true;
                customer->cryptedPassword.clear();
            }
        bus_->dispatch<AccountServiceResponseEvent>(responseEventType, std::make_shared<const Response>(response));
    };
    callMethod("loginByExternal", std::move(params), handler, handler, connection_.timeoutLong(),
               service::remote::PlatformInfo(), responseEventType);
}

}  // namespace mobile::module::sso
