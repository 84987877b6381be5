/*
 * Restores a session for the session restorer by reviving the Facebook login first. The outcome
 * always travels as a session restoration event, sent by the single sign-on service after a
 * successful revival and by this class after a failed one.
 */
#include "mobile/module/sso/SsoSessionRevival.h"

#include "mobile/service/remote/SingleSignOnService.h"
#include "mobile/service/events/AccountServiceResponseEvent.h"
#include "mobile/service/remote/ResponseFault.h"
#include "platform/core/EventDispatcher.h"
#include "platform/framework/Injector.h"

namespace mobile::module::sso {

using service::remote::SocialService;
using service::remote::SingleSignOnService;
using service::remote::FACEBOOK_SERVICE;

using service::events::AccountServiceResponseEvent;
using service::remote::Response;

SsoSessionRevival::SsoSessionRevival(platform::Injector& in)
    : bus_(in.get<platform::EventDispatcher>()),
      sso_(in.get<SingleSignOnService>()),
      facebook_(in.tryGet<SocialService>(FACEBOOK_SERVICE)) {}

bool SsoSessionRevival::reviveAndRestore() {
    // False means that nothing was started and no event will follow; true means only that a
    // revival is under way.
    if (!facebook_ || !sso_->isAutoLoginPossible()) return false;
    // Weak pointers keep a pending revival from prolonging the life of the service and the bus; if
    // the one needed is gone, the answer is dropped. The Facebook service is held strongly because
    // restoreSession() needs it.
    std::weak_ptr<SingleSignOnService> sso = sso_;
    std::weak_ptr<platform::EventDispatcher> bus = bus_;
    facebook_->revive([sso, bus, facebook = facebook_](bool revived) {
        if (revived) {
            if (auto s = sso.lock()) s->restoreSession(facebook);
            return;
        }
        auto fault = std::make_shared<const service::remote::ResponseFault>(
            service::remote::ResponseError::INVALID_USER(), "The social login could not be revived");
        if (auto b = bus.lock())
            b->dispatch<AccountServiceResponseEvent>(
                AccountServiceResponseEvent::ACCOUNT_SESSION_RESTORATION_RESPONSE,
                std::make_shared<const Response>("loginByExternal", nullptr, platform::Value::array(),
                                                 platform::Value(), fault));
    });
    return true;
}

}  // namespace mobile::module::sso
