/*
 * Revives the Facebook service asynchronously and, if that works, logs in with it. Control passes
 * from execute() through the revival callback to revived(), which calls
 * SingleSignOnService::autoLogin or announces the failure. The flag isAutoLoggingIn on the shared
 * Account keeps a second attempt from starting meanwhile.
 */
#include "mobile/module/sso/AttemptSsoAutoLoginCommand.h"

#include "common/util/logging/Log.h"
#include "mobile/model/Account.h"
#include "mobile/service/events/SingleSignOnEvent.h"
#include "mobile/service/remote/SingleSignOnService.h"
#include "mobile/service/local/LocalPersistence.h"
#include "platform/framework/Injector.h"

namespace mobile::module::sso {

using service::remote::SocialService;
using service::remote::SingleSignOnService;
using service::remote::FACEBOOK_SERVICE;
using service::events::SingleSignOnEvent;

void AttemptSsoAutoLoginCommand::execute() {
    auto account = injector().get<model::Account>();
    if (account->isAutoLoggingIn) return;
    auto facebook = injector().tryGet<SocialService>(FACEBOOK_SERVICE);
    if (!facebook) {
        common::util::logging::Log::w("No Facebook service: single sign-on auto login not possible",
                                      "AttemptSsoAutoLoginCommand");
        dispatch<SingleSignOnEvent>(SingleSignOnEvent::SSO_AUTO_LOGIN_FAILED);
        return;
    }
    detain();
    // Set before revive(), so that a callback running at once can still clear it; set afterwards,
    // it would stay true after an immediate failure.
    account->isAutoLoggingIn = true;
    facebook->revive(life_.bound([this](bool success) { revived(success); }));
}

void AttemptSsoAutoLoginCommand::revived(bool success) {
    release();
    auto account = injector().get<model::Account>();
    if (success) {
        injector().get<SingleSignOnService>()->autoLogin(injector().get<SocialService>(FACEBOOK_SERVICE));
        return;
    }
    // The customer is looked up now rather than in execute(), as it may have changed during the
    // revival. Its emptied token makes isAutoLoginPossible() false.
    if (auto customer = account->customer()) {
        customer->facebookAccessToken.clear();
        injector().get<service::local::LocalPersistence>()->saveDomainObject(customer);
    }
    account->isAutoLoggingIn = false;
    dispatch<SingleSignOnEvent>(SingleSignOnEvent::SSO_AUTO_LOGIN_FAILED);
}

}  // namespace mobile::module::sso
